#include "VqmLintRules.h"

const VqmLintRules::Rule* VqmLintRules::Find(std::string_view name) {
  for (const Rule& rule : kRules) {
    if (rule.name == name) return &rule;
  }
  return nullptr;
}

std::string_view VqmLintRules::SeverityOf(std::string_view name) {
  const Rule* rule = Find(name);
  return rule ? rule->severity : "error";
}
