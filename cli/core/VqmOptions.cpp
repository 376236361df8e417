/*
 * Carries the options over to another vqm process, as an argument list and as an environment to
 * start it in. The two belong together: variables named by --env are dropped from the environment
 * and travel as arguments instead.
 */
#include "VqmOptions.h"

#include <algorithm>

extern char** environ;

namespace {
// A given empty text still yields "--name=", so the receiver can tell it from an option not given.
void AddOption(std::vector<std::string>& args, const char* name,
               const std::optional<std::string>& value) {
  if (value) args.push_back(std::string("--") + name + "=" + *value);
}
}  // namespace

std::vector<std::string> VqmOptions::ToArguments() const {
  std::vector<std::string> args = {"--mode=" + mode};
  AddOption(args, "graphic-path", graphicPath);
  AddOption(args, "catalog-path", catalogPath);
  AddOption(args, "gpu-name", gpuName);
  if (gpuVendorId) args.push_back("--gpu-vendor-id=" + std::to_string(*gpuVendorId));
  AddOption(args, "gpu-vendor-name", gpuVendorName);
  for (const std::string& feature : features) args.push_back("--feature=" + feature);
  for (const std::string& algo : algos) args.push_back("--algo=" + algo);
  if (managerVersion) args.push_back("--manager-version=" + std::to_string(*managerVersion));
  for (const std::string& pair : env) args.push_back("--env=" + pair);
  if (!app.empty()) args.push_back("--app=" + app);
  AddOption(args, "settings", settings);
  AddOption(args, "locale", locale);
  return args;
}

std::vector<std::string> VqmOptions::ChildEnvironment() const {
  std::vector<std::string> setNames;
  // Cuts at the first "=", so "A=b=c" gives "A"; a pair without one counts whole as the name.
  for (const std::string& pair : env) setNames.push_back(pair.substr(0, pair.find('=')));
  // The session exports a locale given on the command line to the catalogs' lookup.
  if (locale) setNames.push_back("LC_ALL");
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text(*entry);
    const std::string name = text.substr(0, text.find('='));
    // Whole names are compared, so setting "PATH" leaves "PATH_X" in place.
    if (std::find(setNames.begin(), setNames.end(), name) == setNames.end()) {
      environment.push_back(text);
    }
  }
  return environment;
}
