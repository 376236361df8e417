// Fuzz target: a definition document through the text pass of vqm lint (VqmLintText), which
// checks every element, attribute and comment of it as text, then its findings through the
// three output formats (VqmLintOutput).
//
// Input: the document.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "VqmLintOutput.h"
#include "VqmLintText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int fd = memfd_create("document", MFD_CLOEXEC);
  if (fd < 0) std::abort();
  for (size_t written = 0; written < size;) {
    const ssize_t n = write(fd, data + written, size - written);
    if (n <= 0) std::abort();
    written += static_cast<size_t>(n);
  }
  VqmLintText::Result result;
  std::string error;
  const int status = VqmLintText::Scan("/proc/self/fd/" + std::to_string(fd),
                                       "VisQualityPresetDefinition.xml", result, error);
  close(fd);
  if (status != 0) std::abort();
  for (const VqmLintFinding& finding : result.findings) {
    if (finding.rule.empty() || finding.severity.empty() || finding.line < 1) std::abort();
    if (VqmLintOutput::FromJson(VqmLintOutput::ToJson(finding)).message != finding.message) {
      std::abort();
    }
  }
  VqmLintOutput::Gnu(result.findings, true);
  VqmLintOutput::JsonDocument(result.findings, 1);
  const std::string text(reinterpret_cast<const char*>(data), size);
  VqmLintOutput::Sarif(result.findings, {{"VisQualityPresetDefinition.xml", text}}, "/");
  return 0;
}
