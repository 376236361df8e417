/*
 * Writes the fish script in the order fish needs to read it: the function that lists presets, a
 * line that turns file names off, then "complete" lines for the commands, the top-level options
 * and each command's options. Fish picks among these lines by their conditions: either no command
 * has been typed yet, or a certain one has.
 */
#include "VqmFishCompletion.h"

#include "VqmCompletionModel.h"

namespace {
using Model = VqmCompletionModel;

// text in single quotes for fish.
std::string Quoted(const std::string& text) {
  // Inside single quotes fish takes a backslash as an escape before a quote or another backslash,
  // so both are escaped: "it's" becomes 'it\'s'. The quoting for bash and zsh differs, hence this
  // function.
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "'";
}

std::string Join(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

// One "complete" line for option under condition.
std::string Line(const std::string& condition, const Model::Option& option) {
  std::string line = "complete -c vqm -n " + Quoted(condition);
  for (const std::string& name : option.names) {
    // The dashes are cut off: "--mode" becomes "-l mode" and "-h" becomes "-s h".
    line += (name.compare(0, 2, "--") == 0 ? " -l " + name.substr(2) : " -s " + name.substr(1));
  }
  // In fish -x asks for a value and bars file names, while -r -F asks for a value and allows them
  // in spite of the general -f.
  switch (option.value) {
    case Model::ValueNone:
      break;
    case Model::ValueChoice:
      line += " -x -a " + Quoted(Join(option.choices));
      break;
    case Model::ValuePreset:
      line += " -x -a '(__vqm_presets)'";
      break;
    case Model::ValueFile:
      line += " -r -F";
      break;
    case Model::ValueFolder:
      line += " -x -a '(__fish_complete_directories)'";
      break;
    case Model::ValueText:
      line += " -x";
      break;
  }
  return line + " -d " + Quoted(option.description) + "\n";
}
}  // namespace

std::string VqmFishCompletion::Render(const CLI::App& app) {
  std::string names;
  for (const std::string& name : Model::DefinitionOptions(app)) {
    names += (names.empty() ? "" : " ") + name;
  }
  // Fish counts from 1, so the loop starts at 3, after the tool and the command. "--mode=gi" is
  // kept as one word; for "--mode gi" the word after it is kept too. The awk program holds
  // backslashes and so goes through Quoted.
  std::string script =
      "# fish completion of vqm, made from its command line declaration.\n\n"
      "# The presets of \"vqm show --json\" with the options of the line that choose the "
      "definitions.\n"
      "function __vqm_presets\n"
      "    set -l words (commandline -opc)\n"
      "    set -l options\n"
      "    set -l i 3\n"
      "    while test $i -le (count $words)\n"
      "        set -l word $words[$i]\n"
      "        if contains -- (string replace -r '=.*' '' -- $word) " +
      names +
      "\n"
      "            set -a options $word\n"
      "            if not string match -q -- '*=*' $word; and test $i -lt (count $words)\n"
      "                set i (math $i + 1)\n"
      "                set -a options $words[$i]\n"
      "            end\n"
      "        end\n"
      "        set i (math $i + 1)\n"
      "    end\n"
      "    command $words[1] show --json $options 2>/dev/null | awk " +
      Quoted(Model::kPresetNames) +
      "\n"
      "end\n\n"
      "complete -c vqm -f\n";
  std::vector<std::string> commands;
  for (const Model::Command& command : Model::Commands(app)) commands.push_back(command.name);
  // True until one of the commands stands on the line; the commands and the top-level options are
  // offered only then.
  const std::string none = "not __fish_seen_subcommand_from " + Join(commands);
  for (const Model::Command& command : Model::Commands(app)) {
    script += "complete -c vqm -n " + Quoted(none) + " -a " + command.name + " -d " +
              Quoted(command.description) + "\n";
  }
  for (const Model::Option& option : Model::TopLevel(app)) script += Line(none, option);
  for (const Model::Command& command : Model::Commands(app)) {
    const std::string seen = "__fish_seen_subcommand_from " + command.name;
    script += "\n";
    for (const Model::Option& option : command.options) script += Line(seen, option);
    // Gives back the file names that "complete -c vqm -f" turned off, for this command only.
    if (command.takesFiles) script += "complete -c vqm -n " + Quoted(seen) + " -F\n";
  }
  return script;
}
