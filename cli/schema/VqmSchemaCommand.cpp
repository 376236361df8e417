/*
 * Puts the rendered schema into out and returns 0; the session and error stay untouched.
 */
#include "VqmSchemaCommand.h"

#include "VqmSchema.h"

const char* VqmSchemaCommand::GetDescription() const {
  return "Print the XML Schema of definition files, generated from the reader's element table";
}

int VqmSchemaCommand::Run(VqmSession&, std::string& out, std::string&) {
  out = VqmSchema::Render();
  return 0;
}
