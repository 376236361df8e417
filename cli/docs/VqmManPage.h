// VqmManPage: the manual page vqm(1) in roff (man macros), made from the tool's own command line
// declaration (VqmApp::Declare) so that it lists exactly the commands and options that --help
// lists: the commands with their arguments and own options, the options every command takes,
// then the exit statuses, the environment, the files and examples. The build writes it with
// vqm_docs; it is installed under share/man/man1/. Stateless.
#ifndef VQM_MAN_PAGE_H
#define VQM_MAN_PAGE_H

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

class VqmManPage {
 public:
  // The page of the declared application app, for the tool of that version, dated date
  // ("2026-12-25").
  static std::string Render(const CLI::App& app, const std::string& version,
                            const std::string& date);

  // The options that every command of app declares alike (same names, same description), in
  // their order; the man page and the completion list them once.
  static std::vector<const CLI::Option*> CommonOptions(const CLI::App& app);
  // The options of command that are not among common, positionals included, in their order;
  // hidden ones (declared without a group) are left out.
  static std::vector<const CLI::Option*> OwnOptions(const CLI::App& command,
                                                    const std::vector<const CLI::Option*>& common);
  // The options of common that command takes, in their order.
  static std::vector<const CLI::Option*> TakenCommon(const CLI::App& command,
                                                     const std::vector<const CLI::Option*>& common);
  // The name of option's value as --help writes it ("FILE"), without the validator's words.
  static std::string ValueName(const CLI::Option& option);
  // Text escaped for roff: backslashes, hyphens and a leading period or apostrophe.
  static std::string Escape(const std::string& text);

 private:
  static std::string _Option(const CLI::Option& option);
  // The section of the language server's settings, whose keys are those of VqmEditChoices.
  static std::string _LanguageServer();
  // The section of the lint rules, from their table (VqmLintRules).
  static std::string _LintRules();
  // An example of a rule: XML as lines kept as written, else a sentence.
  static std::string _Example(const std::string& text, bool xml);
  static std::string _Command(const CLI::App& command,
                              const std::vector<const CLI::Option*>& common);
};

#endif
