/*
 * Builds a bash completion script as one string from the CLI11 declaration of the command line.
 * Render writes the helper functions first, then _vqm, which works out the current and previous
 * words, finds the command, and tries the value of the previous option before the options and
 * files of the command. ValueCases makes the branches for option values, and ValueKind decides
 * which of them an option falls into. Adding an option to the declaration is normally enough, but
 * a new kind of value needs an action in ValueCases too.
 */
#include "VqmCompletion.h"

#include <algorithm>
#include <map>

#include "VqmCompletionModel.h"
#include "VqmManPage.h"
#include "VqmRenderModes.h"

namespace {
// The functions that do not depend on the declaration. _vqm_presets runs the vqm being completed
// with the options of the line that choose the definitions and prints the names of the presets
// of "vqm show --json", one a line.
std::string Helpers() {
  // The name of the program is the first argument and is shifted away, so "$@" holds just the
  // definition options. When the program cannot be found the function returns 0 and prints
  // nothing, which leaves the completion empty without an error on the user's line.
  return "# bash completion of vqm, made from its command line declaration.\n\n"
         "_vqm_presets() {\n"
         "  local vqm=$1\n"
         "  shift\n"
         "  command -v \"$vqm\" >/dev/null 2>&1 || return 0\n"
         "  \"$vqm\" show --json \"$@\" 2>/dev/null | awk " +
         VqmCompletionModel::SingleQuoted(VqmCompletionModel::kPresetNames) + "\n}\n\n";
}

// Empty words are left out, so joining a list of names with an empty one leaves no stray blank.
std::string Join(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) {
    if (!word.empty()) text += (text.empty() ? "" : " ") + word;
  }
  return text;
}

std::vector<std::string> Names(const CLI::Option& option) {
  std::vector<std::string> names;
  for (const std::string& name : option.get_snames()) names.push_back("-" + name);
  for (const std::string& name : option.get_lnames()) names.push_back("--" + name);
  return names;
}

// What a value of option is, as the completion offers it: "mode", "preset", "file", "dir" or
// "" for a free text.
std::string ValueKind(const CLI::Option& option) {
  // The order matters: a value named MODE is a mode whatever its option is called, and an option
  // with the long name "preset" offers presets even when its value is named FILE.
  const std::string type = VqmManPage::ValueName(option);
  if (type == "MODE") return "mode";
  if (option.check_lname("preset")) return "preset";
  if (type == "FILE" || type == "LIST") return "file";
  if (type == "DIRS") return "dir";
  return "";
}

// One "case" branch per kind of value, over the valued options of all commands.
std::string ValueCases(const CLI::App& app) {
  std::map<std::string, std::vector<std::string>> byKind;
  // The options that list their values (--format, --color) offer those.
  std::string listed;
  auto add = [&byKind, &listed](const CLI::Option* option) {
    // Positionals have no name to match as the previous word, and flags take no value.
    if (!option->nonpositional() || option->get_items_expected_max() == 0) return;
    const VqmCompletionModel::Option model = VqmCompletionModel::Of(*option);
    // Modes are excepted because their names come from VqmRenderModes through the "mode" action
    // below.
    if (model.value == VqmCompletionModel::ValueChoice && ValueKind(*option) != "mode") {
      std::string values;
      for (const std::string& value : model.choices) values += (values.empty() ? "" : " ") + value;
      for (const std::string& name : Names(*option)) {
        const std::string pattern = "    " + name + ")\n";
        // Several commands may declare the same option; the first one seen sets the choices. The
        // blanks in front and the ")" behind make the search match a complete name, so "--color"
        // is not found inside a longer name.
        if (listed.find(pattern) != std::string::npos) continue;
        listed += pattern + "      COMPREPLY=($(compgen -W \"" + values +
                  "\" -- \"$cur\"))\n      return\n      ;;\n";
      }
      return;
    }
    for (const std::string& name : Names(*option)) {
      // A name that several commands share appears once in the pattern of its kind.
      std::vector<std::string>& names = byKind[ValueKind(*option)];
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
  };
  const std::vector<const CLI::Option*> common = VqmManPage::CommonOptions(app);
  for (const CLI::Option* option : common) add(option);
  for (const CLI::App* command : app.get_subcommands({})) {
    for (const CLI::Option* option : VqmManPage::OwnOptions(*command, common)) add(option);
  }
  // Turns a list such as "a, b" into "a b", since compgen -W takes words parted by blanks.
  std::string modes = VqmRenderModes::ListNames();
  for (std::size_t comma; (comma = modes.find(", ")) != std::string::npos;) {
    modes.replace(comma, 2, " ");
  }
  // The preset action calls _vqm_definition_options first, as that fills the _vqm_args array
  // passed on to _vqm_presets.
  const std::map<std::string, std::string> actions = {
      {"mode", "COMPREPLY=($(compgen -W \"" + modes + "\" -- \"$cur\"))"},
      {"preset",
       "_vqm_definition_options\n      COMPREPLY=($(compgen -W \"$(_vqm_presets \"$vqm\" "
       "\"${_vqm_args[@]}\")\" -- \"$cur\"))"},
      {"file", "COMPREPLY=($(compgen -f -- \"$cur\"))"},
      {"dir", "COMPREPLY=($(compgen -d -- \"$cur\"))"},
      {"", "COMPREPLY=()"},
  };
  // The branches with listed choices come first, and bash runs the first that matches: a name that
  // has choices in one command and a free value in another offers the choices.
  std::string cases = listed;
  for (const auto& [kind, names] : byKind) {
    std::string pattern = Join(names);
    // "-o --output" becomes the case pattern "-o|--output".
    for (std::size_t blank; (blank = pattern.find(' ')) != std::string::npos;) pattern[blank] = '|';
    // The call of at throws for a kind without an action, so each result of ValueKind needs an
    // entry in the map.
    cases += "    " + pattern + ")\n      " + actions.at(kind) + "\n      return\n      ;;\n";
  }
  return cases;
}
}  // namespace

std::string VqmCompletion::Render(const CLI::App& app) {
  const std::vector<const CLI::Option*> common = VqmManPage::CommonOptions(app);
  std::vector<std::string> commands;
  std::string commandCases;
  for (const CLI::App* command : app.get_subcommands({})) {
    commands.push_back(command->get_name());
    const std::vector<const CLI::Option*> own = VqmManPage::OwnOptions(*command, common);
    // Files are offered when at least one positional of the command's own takes a file;
    // positionals are kept out of the option names.
    bool takesFiles = false;
    std::vector<const CLI::Option*> ownOptions = VqmManPage::TakenCommon(*command, common);
    for (const CLI::Option* option : own) {
      if (option->get_positional()) {
        takesFiles = takesFiles || ValueKind(*option) == "file";
      } else {
        ownOptions.push_back(option);
      }
    }
    // Options with a value come before flags.
    const std::string ownNames = Join({_Names(ownOptions, true), _Names(ownOptions, false)});
    commandCases += "    " + command->get_name() + ")\n      own=\"" + ownNames +
                    "\"\n      files=" + (takesFiles ? "1" : "0") + "\n      ;;\n";
  }
  std::vector<const CLI::Option*> topLevel;
  for (const CLI::Option* option : app.get_options({})) topLevel.push_back(option);

  std::string script = Helpers();
  // The options of the line that choose the definitions, for _vqm_presets: the valued options
  // that every command takes, with their values.
  script += "_vqm_definition_options() {\n  _vqm_args=()\n  local i\n";
  // Word 0 is the program and word 1 is passed over, so the scan begins at 2 and stops before the
  // word being completed.
  script += "  for ((i = 2; i < COMP_CWORD; i++)); do\n    case ${COMP_WORDS[i]} in\n";
  std::string valued = _Names(common, true);
  for (std::size_t blank; (blank = valued.find(' ')) != std::string::npos;) valued[blank] = '|';
  // Bash may split "--name=value" into three words. The "=" is skipped, so both spellings add the
  // name and the value as two separate arguments, and the last step keeps the value from being
  // scanned as an option.
  script += "      " + valued +
            ")\n        _vqm_args+=(\"${COMP_WORDS[i]}\")\n"
            "        [ \"${COMP_WORDS[i + 1]}\" = \"=\" ] && ((i++))\n"
            "        _vqm_args+=(\"${COMP_WORDS[i + 1]}\")\n        ((i++))\n        ;;\n"
            "    esac\n  done\n}\n\n";
  script += "_vqm() {\n";
  script +=
      "  local cur=${COMP_WORDS[COMP_CWORD]} prev= vqm=${COMP_WORDS[0]} command= own= files=0\n";
  script += "  local i\n  [ \"$COMP_CWORD\" -gt 0 ] && prev=${COMP_WORDS[COMP_CWORD - 1]}\n";
  // "--mode=st": bash splits the word at "=" by default.
  script +=
      "  if [ \"$cur\" = \"=\" ]; then\n    cur=\n  elif [ \"$prev\" = \"=\" ] && "
      "[ \"$COMP_CWORD\" -gt 1 ]; then\n    prev=${COMP_WORDS[COMP_CWORD - 2]}\n  fi\n";
  // The command is the first word before the cursor that does not start with "-".
  script +=
      "  for ((i = 1; i < COMP_CWORD; i++)); do\n    case ${COMP_WORDS[i]} in\n"
      "      -*) ;;\n      *)\n        command=${COMP_WORDS[i]}\n        break\n"
      "        ;;\n    esac\n  done\n";
  // Until there is a command, the command names and the top-level flags are offered; top-level
  // options that take a value are left out.
  script += "  if [ -z \"$command\" ]; then\n    COMPREPLY=($(compgen -W \"" + Join(commands) +
            " " + _Names(topLevel, false) + "\" -- \"$cur\"))\n    return\n  fi\n";
  // This stands before the command's own cases, and its branches return, so that after an option
  // awaiting a value neither option names nor files are offered.
  script += "  case $prev in\n" + ValueCases(app) + "  esac\n";
  // A word that is no known command ends the completion with nothing set here.
  script += "  case $command in\n" + commandCases + "    *) return ;;\n  esac\n";
  script += "  if [[ $cur == -* ]]; then\n    COMPREPLY=($(compgen -W \"$own\" -- \"$cur\"))\n";
  script +=
      "  elif [ \"$files\" = 1 ]; then\n    COMPREPLY=($(compgen -f -- \"$cur\"))\n  fi\n}\n\n";
  script += "complete -F _vqm vqm\n";
  return script;
}

std::string VqmCompletion::_Names(const std::vector<const CLI::Option*>& options, bool valued) {
  std::vector<std::string> names;
  for (const CLI::Option* option : options) {
    if (!option->nonpositional()) continue;
    // An option that can take at least one item counts as valued, the others as flags.
    if ((option->get_items_expected_max() > 0) != valued) continue;
    for (const std::string& name : Names(*option)) names.push_back(name);
  }
  return Join(names);
}
