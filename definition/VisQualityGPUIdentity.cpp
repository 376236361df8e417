#include "VisQualityGPUIdentity.h"

#include "VisQualityParser.h"

int VisQualityGPUIdentity::Identify(ZULUnicodeString& gpuName, ZULUnicodeString& gpuVendor) {
  VisQualityParser* parser = new VisQualityParser(nullptr);
  if (!parser) return 1;
  gpuName = parser->GetGPUName();
  gpuVendor = parser->GetGPUVendor();
  parser->Release();
  return 0;
}
