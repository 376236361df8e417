/*
 * Builds the page by joining fixed roff text with sections made from the declaration, the lint
 * rule table and the keys of the editor settings. Render first collects the common options and
 * hands that list to each command's entry, so that an option shared by commands is described once
 * under OPTIONS and only named in the entries. Names and descriptions from the declaration pass
 * through Escape before they join the markup; the fixed sections are roff already and must not.
 * CommonOptions, OwnOptions, TakenCommon and ValueName also serve the completion model.
 */
#include "VqmManPage.h"

#include <algorithm>

#include "VqmCommonOptions.h"
#include "VqmEditChoices.h"
#include "VqmLintRules.h"

namespace {
// The NAME line: what the tool is, in a few words.
const char kShortDescription[] =
    "inspect and check quality definition files as the quality library reads them";

// The sections that the command line declaration does not hold, in roff.
const char kDescriptionSection[] = R"(.SH DESCRIPTION
.B vqm
plays the host of the quality library: it sets up the host state from its options, loads the
library, creates the tools of the render mode through the class dictionary and asks them what a
host would ask.
Without
.BR \-\-graphic\-path ,
it reads the bundled examples.
The library itself is silent; the tool shows what it did and why.
.PP
Wherever a command reads one file (a definition file, a device list, the settings file),
.B \-
stands for standard input, a pipe or a terminal, read with the bounds of the file it stands for
and named
.B <stdin>
in the output and the messages.
Standard input is read once: a command line that gives
.B \-
twice is refused.
)";

// Nothing here is derived: a change in an exit status, an environment variable, an installed file
// or an option used in the examples has to be made here by hand. The text goes into the page
// unescaped, so literal hyphens are written as \-.
const char kClosingSections[] = R"(.SH EXIT STATUS
.TP
.B 0
Done, also for
.B \-\-help
and
.BR \-\-version .
.TP
.B 1
The library or its tools cannot be had;
.B lint
with
.B \-\-strict
when only warnings were found;
.B diff
when it found differences (as
.BR diff (1)).
.TP
.B 2
.B lint
when an error was found or a file could not be linted whole;
.B diff
when a reading failed (as
.BR diff (1));
.B show
and
.B check
with
.B \-\-strict
when the reading of the definition file stopped early; every command that runs out of memory
(under a limit such as
.BR "ulimit \-v" ),
after the message
.BR "vqm: out of memory" .
.TP
.B 64
A command line or an input that cannot be used, the same for every command: unknown command or
option, bad value, unreadable or malformed settings file, device list or definition file,
unknown render mode or preset, an option that the command does not use, standard input named
more than once, a port that cannot be listened on. No command ends with it for what it found, so a script tells a run that found
something from one that could not be made.
.SH ENVIRONMENT
.TP
.B ZULGraphicPath
Directories, separated by colons, searched for the definition files; the first that holds the
file wins.
.TP
.B ZULMsgCatalogPath
Directories searched for the message catalogs, the language subfolder first.
.TP
.BR VisQualityGPUName ", " VisQualityGPUVendor
Replace the graphics device name and vendor word that GPUGroup sections are matched against.
.TP
.B VIS_VQM_NOSUPPORTEDALGO
Every element that names a feature or algorithm condition fails.
.TP
.BR UVT_LOG_NAME ", " DENOISER_BATCH_TEST
Test\-harness runs: a fixed graphics identity.
.TP
.B NO_COLOR
When set to a value that is not empty,
.B lint
writes no colour (unless
.BR \-\-color=always ).
.TP
.B TERM
When
.BR dumb ,
.B lint
writes no colour (unless
.BR \-\-color=always ).
.SH FILES
.TP
.I VisQualityPresetDefinition.xml
The definitions of the static, dynamic and virtual\-reality render modes.
.TP
.I VisQualityGIPresetDefinition.xml
The definitions of the global\-illumination render mode.
.TP
.I share/VisQualityManagement/
The bundled examples, their message catalogs, and the XML Schema of definition files
.RI ( VisQualityPresetDefinition.xsd ).
.TP
.I share/bash\-completion/completions/vqm
The bash completion of the tool.
.TP
.I share/zsh/vendor\-completions/_vqm
The zsh completion of the tool.
.TP
.I share/fish/vendor_completions.d/vqm.fish
The fish completion of the tool.
.SH EXAMPLES
.TP
.B vqm show \-\-mode dynamic \-\-gpu\-vendor\-id 0x8086
The effective definitions of the dynamic render mode on an Intel device.
.TP
.B vqm check \-\-preset High \-\-app DesignReview \-\-set CullMinPixelSize=40
A quality record from the preset High with one value changed, with the source of each value.
.TP
.B vqm lint VisQualityPresetDefinition.xml
The mistakes of a definition file, one line each.
.TP
.B vqm diff old/VisQualityPresetDefinition.xml VisQualityPresetDefinition.xml
What a change of the definition file changes in the effective definitions.
.TP
.B vqm coverage \-\-old old/VisQualityPresetDefinition.xml VisQualityPresetDefinition.xml
The GPUGroup sections that the devices of the PCI ID database reach, and the devices whose
definitions change.
.TP
.B vqm schema > VisQualityPresetDefinition.xsd
The XML Schema of definition files, for an XML editor.
.TP
.B vqm lsp
A language server on standard input and output, for an editor's LSP client.
.SH SEE ALSO
.BR xmllint (1)
(with the schema that
.B vqm schema
writes), and the documentation pages installed in
.IR share/doc/VisQualityManagement/ :
the definition format, the commands, the lint rules, editors and host integration.
)";

// Declared without a group: not for users.
bool IsHidden(const CLI::Option* option) { return option->get_group().empty(); }

// Compared by name because each subcommand holds its own CLI::Option object for an option they
// share; the pointers would differ.
bool SameName(const CLI::Option* a, const CLI::Option* b) { return a->get_name() == b->get_name(); }

// The option that command declares under the long name ("--mode"), or null.
const CLI::Option* Declared(const CLI::App& command, const std::string& name) {
  // Only the first long name counts, so an option is not found under an alias. Positionals without
  // a long name are passed over before front() is called on an empty list.
  for (const CLI::Option* option : command.get_options({})) {
    if (!option->get_lnames().empty() && "--" + option->get_lnames().front() == name) return option;
  }
  return nullptr;
}
}  // namespace

std::string VqmManPage::Render(const CLI::App& app, const std::string& version,
                               const std::string& date) {
  // Collected once and passed on, so that the command entries and the OPTIONS section agree on
  // what is common.
  const std::vector<const CLI::Option*> common = CommonOptions(app);
  std::string page = ".TH VQM 1 " + date + " \"vqm " + Escape(version) + "\" \"User Commands\"\n";
  page += ".SH NAME\nvqm \\- " + std::string(kShortDescription) + "\n";
  page += ".SH SYNOPSIS\n.B vqm\n.I COMMAND\n.RI [ OPTIONS ]\n.br\n";
  page += ".B vqm\n.RB [ \\-h | \\-\\-help | \\-V | \\-\\-version ]\n";
  page += kDescriptionSection;
  page += ".SH COMMANDS\n";
  for (const CLI::App* command : app.get_subcommands({})) page += _Command(*command, common);
  page +=
      ".SH OPTIONS\nThe options that several commands take; the entry of each command "
      "names those it takes.\n";
  for (const CLI::Option* option : common) page += _Option(*option);
  for (const CLI::Option* option : app.get_options({})) {
    // The application's own --help is left out because the common options already begin with one,
    // and it would be listed twice.
    if (option != app.get_help_ptr()) page += _Option(*option);
  }
  return page + _LintRules() + _LanguageServer() + kClosingSections;
}

std::vector<const CLI::Option*> VqmManPage::CommonOptions(const CLI::App& app) {
  std::vector<std::string> names = VqmCommonOptions::Names();
  // Put in front so that it leads the OPTIONS section.
  names.insert(names.begin(), "--help");
  std::vector<const CLI::Option*> common;
  // The first command that declares a name stands for all of them: its description is the one
  // printed, so commands that share an option should describe it alike. A name that no command
  // declares is dropped without a message.
  for (const std::string& name : names) {
    for (const CLI::App* command : app.get_subcommands({})) {
      if (const CLI::Option* option = Declared(*command, name)) {
        common.push_back(option);
        break;
      }
    }
  }
  return common;
}

std::vector<const CLI::Option*> VqmManPage::OwnOptions(
    const CLI::App& command, const std::vector<const CLI::Option*>& common) {
  std::vector<const CLI::Option*> own;
  for (const CLI::Option* option : command.get_options({})) {
    if (IsHidden(option)) continue;
    // An entry of common may have been declared by another command, so the match goes by name and
    // not by address.
    const bool isCommon = std::any_of(common.begin(), common.end(), [option](const CLI::Option* c) {
      return SameName(c, option);
    });
    if (!isCommon) own.push_back(option);
  }
  return own;
}

std::vector<const CLI::Option*> VqmManPage::TakenCommon(
    const CLI::App& command, const std::vector<const CLI::Option*>& common) {
  std::vector<const CLI::Option*> taken;
  // What is returned are the entries of common, not the command's own objects, so callers see the
  // description of the command that declared the option first.
  for (const CLI::Option* option : common) {
    if (Declared(command, "--" + option->get_lnames().front())) taken.push_back(option);
  }
  return taken;
}

std::string VqmManPage::ValueName(const CLI::Option& option) {
  const std::string type = option.get_type_name();
  // "FORMAT:{gnu,json,sarif}" gives "FORMAT". Without a colon find returns npos and the whole type
  // is kept; brackets stay, so "[RULE]" remains as it is.
  return type.substr(0, type.find(':'));
}

std::string VqmManPage::Escape(const std::string& text) {
  std::string escaped;
  // One pass over the characters, so the backslashes it adds are not escaped again; escaping a
  // text twice would show them. In roff \e prints a backslash, and \- prints a minus sign that can
  // be copied into a shell, where a bare hyphen may be set as another character.
  for (char c : text) {
    if (c == '\\') {
      escaped += "\\e";
    } else if (c == '-') {
      escaped += "\\-";
    } else {
      escaped += c;
    }
  }
  // Roff takes a line that begins with a period or an apostrophe as a request and would not print
  // it; \& has no width and hides that character from the line start. Only the start of the whole
  // text is looked at, so text of several lines has to be escaped line by line, as _Example does.
  if (!escaped.empty() && (escaped[0] == '.' || escaped[0] == '\'')) escaped.insert(0, "\\&");
  return escaped;
}

std::string VqmManPage::_Option(const CLI::Option& option) {
  std::string names;
  // Short names come first, each in bold with its dashes escaped: -h and --help become \fB\-h\fR,
  // \fB\-\-help\fR.
  for (const std::string& name : option.get_snames()) {
    names += (names.empty() ? "\\fB\\-" : ", \\fB\\-") + Escape(name) + "\\fR";
  }
  for (const std::string& name : option.get_lnames()) {
    names += (names.empty() ? "\\fB\\-\\-" : ", \\fB\\-\\-") + Escape(name) + "\\fR";
  }
  // A pure positional has no dashed name; its value name stands in for it, in italics.
  if (names.empty()) names = "\\fI" + Escape(ValueName(option)) + "\\fR";
  // Flags take no value and show none. The test for nonpositional keeps a pure positional from
  // showing its value name twice.
  if (option.nonpositional() && option.get_items_expected_max() > 0) {
    names += " \\fI" + Escape(ValueName(option)) + "\\fR";
  }
  // .TP takes the next line as the tag and the text after it as the indented body, so the names
  // have to stay on a single line.
  return ".TP\n" + names + "\n" + Escape(option.get_description()) + "\n";
}

std::string VqmManPage::_LintRules() {
  std::string text =
      ".SH LINT RULES\nEach finding of\n.B vqm lint\nnames its rule in brackets;\n"
      ".B vqm lint \\-\\-explain\n.I RULE\nsays the same as this list.\n";
  // The page follows the order of the table, so a rule added there appears here without a change
  // to this code.
  for (const VqmLintRules::Rule& rule : VqmLintRules::kRules) {
    text += ".TP\n\\fB" + Escape(std::string(rule.name)) + "\\fR (" + std::string(rule.severity) +
            ")\n" + Escape(std::string(rule.description)) + ". " + Escape(std::string(rule.why)) +
            "\n";
    // One answer serves both the wrong and the right example, so a rule's two examples are laid
    // out the same way.
    const bool xml = VqmLintRules::HasXmlExample(rule);
    // .RS and .RE have to stay paired: they indent the examples under the rule's entry, and a
    // missing .RE would shift the rest of the page to the right.
    text += ".RS\n.PP\nWrong:\n" + _Example(std::string(rule.example), xml) + "Right:\n" +
            _Example(std::string(rule.fix), xml) + ".RE\n";
  }
  // The sample settings are JSON, yet they are passed with xml true: the flag only chooses the
  // layout, here a block whose lines are kept as written.
  return text +
         ".PP\nA reviewed exception is silenced by a comment: "
         "\n.B <!\\-\\- vqm\\-lint: disable=RULE[,RULE] \\-\\->\n"
         "silences those rules on the next element and its content,\n"
         ".B <!\\-\\- vqm\\-lint: disable\\-file=RULE[,RULE] \\-\\->\n"
         "in the whole file. A suppression of a rule that silences nothing in any situation is "
         "itself a finding (\\fBunused\\-suppression\\fR).\n"
         ".PP\nA project chooses its rules in a file\n.B vqm\\-lint.json\n"
         "in the definition file's folder or the nearest folder above it (the search stops at "
         "the first folder that holds\n.B .git\nand at the root): a JSON object whose keys, each "
         "optional, are\n.B select\n(the rules reported; default: all),\n.B ignore\n"
         "(the rules not reported) and\n.B severity\n(an object of rules, each\n.B error\nor\n"
         ".BR warning ):\n" +
         _Example(R"({"ignore": ["boolean"], "severity": {"redefinition": "error"}})", true) +
         "The options\n.BR \\-\\-select ,\n.B \\-\\-ignore\nand\n.B \\-\\-severity\n"
         "replace the file's keys (each severity for its rule; a rule selected on the command "
         "line is reported whatever the file ignores). An unknown rule, key or severity is "
         "refused; a file that cannot be read is reported whatever is ignored.\n";
}

std::string VqmManPage::_LanguageServer() {
  std::string keys;
  // Only the keys are used, so default options will do. Taking them from VqmEditChoices keeps the
  // list in step with its settings; catalogPath is added by hand in the text below.
  const VqmEditChoices::Json choices = VqmEditChoices::ToJson(VqmOptions());
  for (const auto& item : choices.items()) {
    keys += (keys.empty() ? "" : ", ") + std::string("\\fB") + item.key() + "\\fR";
  }
  return ".SH LANGUAGE SERVER SETTINGS\n"
         ".B vqm lsp\n"
         "reads the situation of its documents from the common options of its command line, "
         "changed by the client's\n.B initializationOptions\nand\n"
         ".B workspace/didChangeConfiguration\n(its\n.B settings\nobject, or the\n.B vqm\n"
         "member of it). The keys: " +
         keys +
         ", and \\fBcatalogPath\\fR, each as the option of the same name takes it (a list for "
         "env, features and algos; null for the value the host reports). A configuration that "
         "cannot be used is logged, and the one before stays.\n";
}

std::string VqmManPage::_Example(const std::string& text, bool xml) {
  // A sentence may be filled and wrapped like other text, so it needs no block of its own.
  if (!xml) return Escape(text) + "\n.PP\n";
  std::string lines;
  std::size_t start = 0;
  // Without a further newline find returns npos and min cuts it to the size of the text, so the
  // last line is written too. For "a\nb" end is 1 and then 3, and start becomes 4, which ends the
  // loop. Escaping line by line also covers a line that begins with a period.
  for (std::size_t end; start <= text.size(); start = end + 1) {
    end = std::min(text.find('\n', start), text.size());
    lines += Escape(text.substr(start, end - start)) + "\n";
  }
  // Between .nf and .fi roff keeps the line breaks; otherwise it would run the lines of the
  // example together.
  return ".RS 4\n.nf\n" + lines + ".fi\n.RE\n.PP\n";
}

std::string VqmManPage::_Command(const CLI::App& command,
                                 const std::vector<const CLI::Option*>& common) {
  const std::vector<const CLI::Option*> own = OwnOptions(command, common);
  std::string synopsis = "\\fB" + Escape(command.get_name()) + "\\fR";
  for (const CLI::Option* option : own) {
    // The synopsis shows the arguments only. A required one stands bare, an optional one in
    // brackets, and dots follow when it takes more than one value: an optional FILE that may be
    // repeated reads [FILE]...
    if (!option->get_positional()) continue;
    const std::string name = Escape(ValueName(*option));
    synopsis += option->get_required() ? " \\fI" + name + "\\fR" : " [\\fI" + name + "\\fR]";
    if (option->get_items_expected_max() > 1) synopsis += "...";
  }
  std::string options;
  for (const CLI::Option* option : own) {
    // Pure positionals are left out here, as the synopsis already shows them. An argument that
    // also has a dashed name appears in both places.
    if (option->nonpositional()) options += _Option(*option);
  }
  std::string names;
  for (const CLI::Option* option : TakenCommon(command, common)) {
    // Every command takes --help; the list names those that differ from command to command.
    if (option->check_lname("help")) continue;
    // Only the name is given; the description stands under OPTIONS, where Render prints the same
    // list of common options.
    names += (names.empty() ? "" : ", ") + std::string("\\fB\\-\\-") +
             Escape(option->get_lnames().front()) + "\\fR";
  }
  // .PP ends the last option's entry, so that this sentence does not become part of its
  // description.
  options += ".PP\nCommon options (see OPTIONS): " + (names.empty() ? "none" : names) + ".\n";
  // The description is the body of the command's .TP entry; .RS then indents the options one step
  // further, until .RE returns to the level of the next command.
  return ".TP\n" + synopsis + "\n" + Escape(command.get_description()) + "\n.RS\n" + options +
         ".RE\n";
}
