// Helpers shared by the cli tests that read the JSON documents of vqm, test-only: running a
// command that must succeed and parsing its document, and finding an entry of a list by its name.
#ifndef VQM_TEST_JSON_TESTING_H
#define VQM_TEST_JSON_TESTING_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "VqmTestProcess_testing.h"

// The document that vqm writes with args and env, after checking that it succeeded with nothing
// on stderr; an empty object when it failed.
inline nlohmann::ordered_json RunJson(const std::vector<std::string>& args,
                                      const std::vector<std::string>& env = {}) {
  VqmTestProcess::Result run = VqmTestProcess::Run(args, env);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  return run.status == 0 ? nlohmann::ordered_json::parse(run.out)
                         : nlohmann::ordered_json::object();
}

// The document of "vqm COMMAND --json" on the test definitions with extra options, as RunJson.
inline nlohmann::ordered_json FixtureJson(const std::string& command,
                                          const std::vector<std::string>& extra = {},
                                          const std::vector<std::string>& env = {}) {
  std::vector<std::string> args = VqmTestProcess::FixtureArgs(command, extra);
  args.push_back("--json");
  return RunJson(args, env);
}

// The entry of entries whose "name" is name, or null.
inline nlohmann::ordered_json Find(const nlohmann::ordered_json& entries, const std::string& name) {
  for (const nlohmann::ordered_json& entry : entries) {
    if (entry["name"] == name) return entry;
  }
  return nlohmann::ordered_json();
}

#endif  // VQM_TEST_JSON_TESTING_H
