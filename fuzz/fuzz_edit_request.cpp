// Fuzz target: the JSON bodies of the "vqm edit" server's API as the server reads them: the
// choices of POST /api/session (VqmEditChoices::Read, then the worker's command line and the
// choices as JSON of what was read) and the check request of POST /api/check
// (VqmEditServer::CheckRequestProblem).
//
// Input: a request body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "VqmEditChoices.h"
#include "VqmEditServer.h"
#include "VqmJson.h"
#include "VqmOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const VqmJson::Json body = VqmJson::Parse(std::string(reinterpret_cast<const char*>(data), size));
  if (body.is_discarded()) return 0;
  VqmOptions options;
  std::string error;
  if (VqmEditChoices::Read(body, options, error) == 0) {
    VqmEditChoices::WorkerArgs(options, "edit");
    // What was read reads back to the same choices.
    VqmOptions again;
    if (VqmEditChoices::Read(VqmEditChoices::ToJson(options), again, error) != 0 ||
        VqmEditChoices::ToJson(again) != VqmEditChoices::ToJson(options)) {
      std::abort();
    }
  } else if (error.empty()) {
    std::abort();
  }
  VqmEditServer::CheckRequestProblem(body);
  return 0;
}
