/*
 * Render writes the zsh script from the completion model, front to back: the helper _vqm_presets,
 * then _vqm with the command table, the top-level options and one case branch per command. The
 * helpers above it turn one option into the quoted specifications that zsh's _arguments reads,
 * with Described escaping the text and Action choosing how the value is completed.
 */
#include "VqmZshCompletion.h"

#include "VqmCompletionModel.h"

namespace {
using Model = VqmCompletionModel;

// A description inside an argument of _arguments, whose brackets and colons are syntax.
std::string Described(const std::string& text) {
  // For example, "a: [b]" becomes "a\: \[b\]".
  std::string escaped;
  for (char c : text) {
    if (c == '[' || c == ']' || c == ':' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string Join(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

// The tail of a specification, ":message:action". Choices gnu and json give ":value:(gnu json)".
// The lone space as the action of a text value shows the message and offers nothing; an option
// without a value gets no tail, which makes it a flag.
std::string Action(const Model::Option& option) {
  switch (option.value) {
    case Model::ValueChoice:
      return ":value:(" + Join(option.choices) + ")";
    case Model::ValuePreset:
      return ":preset:_vqm_presets";
    case Model::ValueFile:
      return ":file:_files";
    case Model::ValueFolder:
      return ":folder:_files -/";
    case Model::ValueText:
      return ":value: ";
    case Model::ValueNone:
      break;
  }
  return "";
}

// The arguments of _arguments that declare option: "--mode=[...]:value:(...)", one per name.
std::string ArgumentsOf(const Model::Option& option) {
  std::string text;
  for (const std::string& name : option.names) {
    const bool valued = option.value != Model::ValueNone;
    // The "=" after a long name lets the value follow in the same word or in the next one. Short
    // names go without it.
    const std::string form = valued && name.compare(0, 2, "--") == 0 ? name + "=" : name;
    // A leading "*" lets zsh offer the option again after it has been used.
    text +=
        " \\\n        " + Model::SingleQuoted((option.repeatable ? "*" : "") + form + "[" +
                                              Described(option.description) + "]" + Action(option));
  }
  return text;
}
}  // namespace

std::string VqmZshCompletion::Render(const CLI::App& app) {
  std::string names;
  // Joined with "|" into a case pattern that the script uses twice: for a value in the next word,
  // which is then skipped, and for the form with "=".
  for (const std::string& name : Model::DefinitionOptions(app)) {
    names += (names.empty() ? "" : "|") + name;
  }
  // _vqm_presets reads words and _vqm_program from its caller, since zsh locals are visible in
  // called functions. Its loop starts at 2 because _vqm has by then shifted the program name away
  // and the command is word 1; _vqm_program is saved before that shift.
  std::string script =
      "#compdef vqm\n# zsh completion of vqm, made from its command line declaration.\n\n"
      "# The presets of \"vqm show --json\" with the options of the line that choose the "
      "definitions.\n"
      "_vqm_presets() {\n"
      "  local -a options presets\n"
      "  local i\n"
      "  for ((i = 2; i < CURRENT; i++)); do\n"
      "    case ${words[i]} in\n"
      "      " +
      names +
      ") options+=(${words[i]} ${words[i + 1]}); ((i++)) ;;\n"
      "      (" +
      names +
      ")=*) options+=(${words[i]}) ;;\n"
      "    esac\n"
      "  done\n"
      "  presets=(${(f)\"$(command $_vqm_program show --json $options 2>/dev/null | awk " +
      Model::SingleQuoted(Model::kPresetNames) +
      ")\"})\n"
      "  compadd -a presets\n"
      "}\n\n"
      "_vqm() {\n"
      "  local _vqm_program=${words[1]}\n"
      "  local -a commands\n"
      "  commands=(\n";
  // _describe splits each entry at the colon into the word and its description.
  for (const Model::Command& command : Model::Commands(app)) {
    script += "    " + Model::SingleQuoted(command.name + ":" + command.description) + "\n";
  }
  script +=
      "  )\n  if ((CURRENT == 2)); then\n    if [[ ${words[CURRENT]} == -* ]]; then\n"
      "      compadd -- ";
  for (const Model::Option& option : Model::TopLevel(app)) script += Join(option.names) + " ";
  // After the shift the command is word 1, so _arguments takes it for the program and parses only
  // what follows; CURRENT must go down with it.
  script +=
      "\n    else\n      _describe command commands\n    fi\n    return\n  fi\n"
      "  shift words\n  ((CURRENT--))\n  case ${words[1]} in\n";
  for (const Model::Command& command : Model::Commands(app)) {
    script += "    " + command.name + ")\n      _arguments -s";
    for (const Model::Option& option : command.options) script += ArgumentsOf(option);
    if (command.takesFiles) script += " \\\n        '*:file:_files'";
    script += "\n      ;;\n";
  }
  // When zsh loads the file on demand, its first run only defines the functions, so this last line
  // makes that first completion answer too.
  script += "  esac\n}\n\n_vqm \"$@\"\n";
  return script;
}
