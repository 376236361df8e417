// VqmSchemaCommand: "vqm schema", the XML Schema of definition files (VqmSchema) on stdout, for
// XML editors that validate and complete against it. It depends on no situation, so it takes
// none of the common options.
#ifndef VQM_SCHEMA_COMMAND_H
#define VQM_SCHEMA_COMMAND_H

#include <string>

#include "VqmCommand.h"

class VqmSchemaCommand : public VqmCommand {
 public:
  const char* GetName() const override { return "schema"; }
  const char* GetDescription() const override;
  void DeclareOptions(CLI::App&) override {}
  bool NeedsTools() const override { return false; }
  bool UsesOption(const std::string&) const override { return false; }
  int Run(VqmSession& session, std::string& out, std::string& error) override;
};

#endif
