#!/usr/bin/env python3
"""Mutation run over the library's sources: see scripts/mutate.sh for the usage.

Each mutant is one small change of one source file. The run applies it to a scratch copy of the
tree (one copy and one build folder per parallel job, kept between runs so that rebuilds stay
incremental), rebuilds only the test programs that link the file, fastest first, and stops at the
first one that fails: the mutant is caught. A program that runs past its time limit catches it
too. A mutant that does not compile is stillborn and counts for nothing.
"""

import argparse
import json
import os
import queue
import random
import re
import shutil
import subprocess
import sys
import threading
import time
from collections import defaultdict

FOLDERS = ["model/", "definition/", "tools/", "editor/"]
# The host stand-ins the library leans on, by file name wherever they sit in host/: strings,
# lists, the quality record, the settings stores.
HOST_FILES = {
    "ZULString.h", "ZULUnicodeString.h", "ZULUnicodeString.cpp", "ZULListValZULUnicodeString.h",
    "ZULListValZULUnicodeString.cpp", "VisQualityData.h", "VisQualityData.cpp",
    "ZULSettingRepository.h", "ZULSettingRepository.cpp", "VisQualityRepository.h",
    "VisQualityRepository.cpp",
}
EQUIVALENT_FILE = "scripts/mutate-equivalent.txt"
NAMED_FILE = "scripts/mutate-named.txt"

# ---------------------------------------------------------------------------------------------
# Mutant generation: a small tokenizer over C++ text, then one operator per kind of change.

TOKEN_RE = re.compile(
    r"""
    (?P<ws>\s+)
  | (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<string>(?:u8|u|U|L)?R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"|(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
  | (?P<char>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])*')
  | (?P<number>(?:0[xX][0-9a-fA-F']+|\d[\d']*(?:\.\d*)?(?:[eE][+-]?\d+)?|\.\d+(?:[eE][+-]?\d+)?)[uUlLfF]*)
  | (?P<ident>[A-Za-z_]\w*)
  | (?P<op>->\*?|<<=|>>=|<=>|::|\+\+|--|<<|>>|<=|>=|==|!=|&&|\|\||[-+*/%&|^!=<>]=|\.\.\.|[^\s\w])
    """,
    re.S | re.X,
)

KEYWORDS_NOT_STATEMENTS = {
    "return", "if", "else", "for", "while", "do", "switch", "case", "default", "break",
    "continue", "goto", "throw", "try", "catch", "using", "typedef", "namespace", "template",
    "class", "struct", "enum", "union", "public", "private", "protected", "static_assert",
    "const", "constexpr", "static", "auto", "int", "unsigned", "char", "bool", "double",
    "float", "long", "short", "void", "size_t", "std", "extern", "friend", "virtual",
    "inline", "explicit", "operator", "delete", "new", "signed", "volatile", "thread_local",
}


class Token:
    __slots__ = ("kind", "text", "start", "end")

    def __init__(self, kind, text, start, end):
        self.kind, self.text, self.start, self.end = kind, text, start, end


def tokenize(text):
    """The code tokens of text: comments, blanks and preprocessor lines left out."""
    tokens = []
    pos = 0
    line_start = True
    while pos < len(text):
        if line_start:
            m = re.match(r"[ \t]*#", text[pos:pos + 200])
            if m:
                # A preprocessor line, with its continuations.
                while True:
                    eol = text.find("\n", pos)
                    if eol < 0:
                        pos = len(text)
                        break
                    if text[eol - 1] == "\\":
                        pos = eol + 1
                        continue
                    pos = eol + 1
                    break
                continue
        m = TOKEN_RE.match(text, pos)
        if not m:
            pos += 1
            continue
        kind = next(name for name in ("ws", "comment", "string", "char", "number", "ident", "op")
                    if m.group(name) is not None)
        if kind == "ws":
            line_start = "\n" in m.group(0)
        elif kind != "comment":
            tokens.append(Token(kind, m.group(0), m.start(), m.end()))
            line_start = False
        pos = m.end()
    return tokens


def template_brackets(tokens):
    """Indices of the < and > tokens that open and close template argument lists."""
    marks = set()
    stops = {";", "{", "}", "&&", "||", "?", "=", "==", "!=", "<=", ">=", "+", "-", "/", "%",
             "return"}
    for i, t in enumerate(tokens):
        if t.text != "<" or i == 0:
            continue
        prev = tokens[i - 1]
        if prev.kind != "ident" and prev.text not in (">",):
            continue
        depth, paren = 1, 0
        j = i + 1
        while j < len(tokens) and j < i + 64:
            x = tokens[j].text
            if x in ("(", "["):
                paren += 1
            elif x in (")", "]"):
                if paren == 0:
                    break
                paren -= 1
            elif paren == 0 and x in stops:
                break
            elif paren == 0 and x == "<":
                depth += 1
            elif paren == 0 and x in (">", ">>"):
                depth -= 1 if x == ">" else 2
                if depth <= 0:
                    marks.add(i)
                    marks.add(j)
                    break
            j += 1
    return marks


def matching_paren(tokens, i):
    depth = 0
    for j in range(i, len(tokens)):
        if tokens[j].text == "(":
            depth += 1
        elif tokens[j].text == ")":
            depth -= 1
            if depth == 0:
                return j
    return None


def statement_end(tokens, i):
    """Index of the ; that ends the statement starting at token i, or None."""
    depth = 0
    for j in range(i, len(tokens)):
        x = tokens[j].text
        if x in ("(", "[", "{"):
            if x == "{" and depth == 0:
                return None
            depth += 1
        elif x in (")", "]", "}"):
            depth -= 1
            if depth < 0:
                return None
        elif x == ";" and depth == 0:
            return j
    return None


SWAPS = {"<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=", "!=": "==", "&&": "||",
         "||": "&&", "++": "--", "--": "++", "true": "false", "false": "true"}


def generate(text):
    """The mutants of one file's text, as (start, end, replacement, kind) in text order."""
    tokens = tokenize(text)
    templates = template_brackets(tokens)
    mutants = []
    in_body = body_tokens(tokens)
    for i, t in enumerate(tokens):
        if i not in in_body:
            continue
        prev = tokens[i - 1].text if i else ""
        nxt = tokens[i + 1].text if i + 1 < len(tokens) else ""
        if t.text in ("<", ">", "<=", ">=") and i not in templates:
            mutants.append((t.start, t.end, SWAPS[t.text], "relational"))
        elif t.text in ("==", "!="):
            if prev != "operator":
                mutants.append((t.start, t.end, SWAPS[t.text], "equality"))
        elif t.text in ("&&", "||"):
            if prev != "operator" and nxt not in (")", ",", "=", ";"):
                mutants.append((t.start, t.end, SWAPS[t.text], "logical"))
        elif t.text in ("++", "--") and prev != "operator":
            mutants.append((t.start, t.end, SWAPS[t.text], "increment"))
        elif t.text in ("true", "false"):
            mutants.append((t.start, t.end, SWAPS[t.text], "boolean"))
        elif t.kind == "number" and re.fullmatch(r"\d+[uUlL]*", t.text):
            digits = re.match(r"\d+", t.text).group(0)
            suffix = t.text[len(digits):]
            value = int(digits)
            if len(digits) > 1 and digits.startswith("0"):
                continue  # octal
            if prev == "[" and nxt == "]" and i >= 3 and tokens[i - 2].kind == "ident" and \
                    tokens[i - 3].kind == "ident":
                continue  # the size of an array declared here
            mutant = ("1" if value == 0 else "0" if value == 1 else str(value + 1)) + suffix
            if prev == "return":
                kind = "return"
            else:
                kind = "constant"
            mutants.append((t.start, t.end, mutant, kind))
        elif t.text in ("if", "while") and nxt == "(" and prev != "constexpr":
            close = matching_paren(tokens, i + 1)
            if close is not None and not tokens[i + 2].text == "constexpr":
                inner = text[tokens[i + 2].start:tokens[close - 1].end]
                if ";" not in inner:
                    mutants.append((tokens[i + 2].start, tokens[close - 1].end,
                                    "!(" + inner + ")", "negation"))
        elif t.text in ("break", "continue") and nxt == ";":
            mutants.append((t.start, tokens[i + 1].end, "", "jump"))
        if is_statement_start(tokens, i, in_body):
            end = statement_end(tokens, i)
            if end is not None and end > i and effect_statement(tokens[i:end]):
                mutants.append((t.start, tokens[end].end, ";", "statement"))
    return mutants


def body_tokens(tokens):
    """Indices of the tokens inside function bodies."""
    inside = set()
    # A { opens a function body when it follows ) [const/noexcept/override...] or the } of an
    # initialiser; every { inside a body is body too. Classes and namespaces are not bodies.
    stack = []
    for i, t in enumerate(tokens):
        if t.text == "{":
            j = i - 1
            while j >= 0 and tokens[j].text in ("const", "noexcept", "override", "final",
                                                 "mutable"):
                j -= 1
            opener = stack[-1] if stack else False
            stack.append(bool(opener or (j >= 0 and tokens[j].text in (")", "}"))))
        elif t.text == "}":
            if stack:
                stack.pop()
        elif stack and stack[-1]:
            inside.add(i)
    return inside


def is_statement_start(tokens, i, in_body):
    if i not in in_body or i == 0:
        return False
    if tokens[i - 1].text not in (";", "{", "}", ")", "else", ":"):
        return False
    if tokens[i - 1].text == ")":
        # Only after the condition of if/while/for without braces.
        return False
    if tokens[i - 1].text == ":" and (i < 3 or tokens[i - 3].text not in ("case", "default")
                                      and tokens[i - 2].text != "default"):
        return False
    return tokens[i].kind == "ident" or tokens[i].text in ("++", "--", "*", "(")


def effect_statement(stmt):
    """Whether the tokens of a statement are a call, an assignment or an increment."""
    first = stmt[0].text
    if first in KEYWORDS_NOT_STATEMENTS:
        return False
    texts = [t.text for t in stmt]
    if texts[0] in ("++", "--") or texts[-1] in ("++", "--"):
        return True
    depth = 0
    for k, x in enumerate(texts):
        if x in ("(", "[", "{"):
            depth += 1
        elif x in (")", "]", "}"):
            depth -= 1
        elif depth == 0 and x in ("=", "+=", "-=", "*=", "/=", "|=", "&=", "^=", "%=", "<<=",
                                  ">>="):
            # A declaration with an initialiser is not a statement to remove: two names side by
            # side (a type and a variable), or a template argument list before the name.
            lead = texts[:k]
            if any(x in ("<", ">", "&", "*") for x in lead[:-1]) and "." not in lead and \
                    "->" not in lead:
                return False
            return not declaration_like(stmt[:k])
    # A call: an identifier chain followed by (...) at the end.
    return texts[-1] == ")" and "(" in texts and not declaration_like(
        stmt[:texts.index("(")])


def declaration_like(lead):
    """Whether tokens before = or ( name a type then a variable (int x, Foo bar, auto& y)."""
    kinds = [t.kind for t in lead if t.text not in ("::", "&", "*", "const")]
    for a, b in zip(kinds, kinds[1:]):
        if a == "ident" and b == "ident":
            return True
    return len(lead) > 1 and lead[-1].kind == "ident" and lead[-2].text in ("&", "*", ">") and \
        not any(t.text in (".", "->") for t in lead)


# ---------------------------------------------------------------------------------------------
# The list of mutants over the chosen files.

def source_files(root, prefixes):
    listed = subprocess.run(["git", "-C", root, "ls-files", "-co", "--exclude-standard"],
                            capture_output=True, text=True, check=True).stdout.split()
    files = []
    for f in sorted(set(listed)):
        if not f.endswith((".cpp", ".h")) or re.search(r"_(test|testing|tsan)\.(cpp|h)$", f):
            continue
        if not (any(f.startswith(d) for d in FOLDERS) or
                (f.startswith("host/") and os.path.basename(f) in HOST_FILES)):
            continue
        if prefixes and not any(f.startswith(p) for p in prefixes):
            continue
        if os.path.exists(os.path.join(root, f)):
            files.append(f)
    return files


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def describe(text, start, end, replacement):
    """The mutated line(s) before and after, whitespace collapsed."""
    a = text.rfind("\n", 0, start) + 1
    b = text.find("\n", end)
    b = len(text) if b < 0 else b
    before = " ".join(text[a:b].split())
    after = " ".join((text[a:start] + replacement + text[end:b]).split())
    return before, after or "(nothing)"


def all_mutants(root, files):
    mutants = []
    for f in files:
        with open(os.path.join(root, f), encoding="utf-8") as fh:
            text = fh.read()
        for start, end, replacement, kind in generate(text):
            before, after = describe(text, start, end, replacement)
            mutants.append({"file": f, "start": start, "end": end, "replacement": replacement,
                            "kind": kind, "line": line_of(text, start), "before": before,
                            "after": after})
    return mutants


def named_mutants(root, files):
    """The rules broken by hand in NAMED_FILE, for the files chosen: blocks of name, file, from
    and to lines; "from" is a text found once in the file, "to" what replaces it."""
    path = os.path.join(root, NAMED_FILE)
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as fh:
        blocks = re.split(r"\n\s*\n", "\n".join(
            line for line in fh.read().splitlines() if not line.startswith("#")))
    mutants = []
    for block in blocks:
        if not block.strip():
            continue
        fields = dict(re.match(r"(\w+): ?(.*)", line).groups() for line in block.splitlines()
                      if line.strip())
        if set(fields) != {"name", "file", "from", "to"}:
            sys.exit(f"{NAMED_FILE}: want name, file, from and to lines in:\n{block}")
        if fields["file"] not in files:
            continue
        with open(os.path.join(root, fields["file"]), encoding="utf-8") as fh:
            text = fh.read()
        if text.count(fields["from"]) != 1:
            sys.exit(f"{NAMED_FILE}: '{fields['from']}' is not found once in {fields['file']} "
                     f"(for '{fields['name']}')")
        start = text.index(fields["from"])
        end = start + len(fields["from"])
        before, after = describe(text, start, end, fields["to"])
        mutants.append({"file": fields["file"], "start": start, "end": end,
                        "replacement": fields["to"], "kind": "named", "name": fields["name"],
                        "line": line_of(text, start), "before": before, "after": after})
    return mutants


def equivalent_keys(root):
    keys = {}
    path = os.path.join(root, EQUIVALENT_FILE)
    if not os.path.exists(path):
        return keys
    with open(path, encoding="utf-8") as fh:
        for n, line in enumerate(fh, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            key, sep, reason = line.rpartition(" -- ")
            if not sep or not reason.strip():
                sys.exit(f"{EQUIVALENT_FILE}:{n}: want 'file: original -> mutant -- reason'")
            keys[key.strip()] = reason.strip()
    return keys


def last_survivors(root):
    """The survivors of the last run, by key, from its results file."""
    path = os.path.join(root, "build", "mutate", "results.jsonl")
    if not os.path.exists(path):
        sys.exit("no earlier run: build/mutate/results.jsonl is missing")
    with open(path, encoding="utf-8") as fh:
        return {mutant_key(m) for m in map(json.loads, fh) if m["outcome"] == "survived"}


def mutant_key(m):
    return f"{m['file']}: {m['before']} -> {m['after']}"


# ---------------------------------------------------------------------------------------------
# Scratch trees and their builds.

def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, **kw)


def sync_tree(root, scratch):
    """Makes scratch hold the files of root; files already equal keep their time stamps, files
    root no longer has are removed."""
    listed = run(["git", "-C", root, "ls-files", "-co", "--exclude-standard"],
                 check=True).stdout.split()
    keep = set(listed)
    for folder, _, names in os.walk(scratch):
        for name in names:
            path = os.path.join(folder, name)
            if os.path.relpath(path, scratch) not in keep:
                os.remove(path)
    for f in listed:
        src = os.path.join(root, f)
        dst = os.path.join(scratch, f)
        if not os.path.isfile(src):
            continue
        with open(src, "rb") as fh:
            data = fh.read()
        if os.path.exists(dst):
            with open(dst, "rb") as fh:
                if fh.read() == data:
                    continue
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        with open(dst, "wb") as fh:
            fh.write(data)
        shutil.copymode(src, dst)


class Tree:
    """One scratch copy of the sources with its build folder, used by one job at a time."""

    def __init__(self, base, index):
        self.src = os.path.join(base, f"job{index}", "src")
        self.build = os.path.join(base, f"job{index}", "build")

    def configure_and_build(self, root, jobs, targets=()):
        """Syncs and builds the tree (only targets when given): "" when it is built, else why
        not."""
        os.makedirs(self.src, exist_ok=True)
        sync_tree(root, self.src)
        if not os.path.exists(os.path.join(self.build, "build.ninja")):
            r = run(["cmake", "-S", self.src, "-B", self.build, "-G", "Ninja",
                     "-DCMAKE_BUILD_TYPE=Debug", "-DVQM_BUILD_TESTS=ON",
                     "-DCMAKE_CXX_FLAGS=-D_GLIBCXX_ASSERTIONS"])
            if r.returncode:
                return f"configuring {self.build} failed:\n{r.stdout}{r.stderr}"
        r = run(["ninja", "-C", self.build, f"-j{jobs}"] + list(targets))
        if r.returncode:
            return f"building {self.build} failed:\n{r.stdout[-4000:]}{r.stderr[-4000:]}"
        return ""

    def ninja(self, targets, timeout=900):
        try:
            r = run(["ninja", "-C", self.build, "-j2"] + targets, timeout=timeout)
            return r.returncode == 0
        except subprocess.TimeoutExpired:
            return False


def test_programs(build):
    """The test programs ctest runs, by path relative to the build folder, with how to run them."""
    out = run(["ctest", "--test-dir", build, "--show-only=json-v1"], check=True).stdout
    programs = {}
    for test in json.loads(out)["tests"]:
        command = test.get("command") or []
        if not command or not command[0].startswith(build + os.sep):
            continue
        rel = os.path.relpath(command[0], build)
        props = {p["name"]: p["value"] for p in test.get("properties", [])}
        gtest = any(a.startswith("--gtest_filter") for a in command)
        entry = programs.setdefault(rel, {"path": command[0], "gtest": gtest,
                                          "cwd": props.get("WORKING_DIRECTORY", build),
                                          "env": props.get("ENVIRONMENT", [])})
        if not gtest:
            entry.setdefault("commands", []).append(command)
    return {rel: p for rel, p in programs.items() if p["gtest"]}


def query_outputs(build, nodes):
    """For each node of the build graph, the nodes built from it."""
    out = run(["ninja", "-C", build, "-t", "query"] + sorted(nodes)).stdout
    result = defaultdict(set)
    node, section = None, None
    for line in out.splitlines():
        if not line.startswith(" "):
            node, section = line.rstrip(":"), None
        elif line.strip() in ("input:", "outputs:") or line.strip().startswith("input:"):
            section = "outputs" if line.strip() == "outputs:" else "input"
        elif section == "outputs":
            result[node].add(line.strip())
    return result


def header_users(build):
    """For each header, the objects whose compilation read it (ninja's dependency log)."""
    out = run(["ninja", "-C", build, "-t", "deps"]).stdout
    users = defaultdict(set)
    obj = None
    for line in out.splitlines():
        if not line.strip():
            continue
        if not line.startswith(" "):
            obj = line.split(":")[0]
        else:
            users[os.path.realpath(line.strip())].add(obj)
    return users


def programs_of(build, src_root, files, programs):
    """For each source file, the test programs built from it, fastest first later on."""
    users = header_users(build)
    result = {}
    for f in files:
        path = os.path.realpath(os.path.join(src_root, f))
        if f.endswith(".h"):
            start = set(users.get(path, ()))
        else:
            start = {os.path.join(src_root, f)}
        seen, frontier = set(start), set(start)
        while frontier:
            outs = query_outputs(build, frontier)
            frontier = set()
            for vs in outs.values():
                for v in vs:
                    if v not in seen:
                        seen.add(v)
                        frontier.add(v)
        result[f] = sorted(p for p in programs if p in seen)
    return result


# ---------------------------------------------------------------------------------------------
# Running mutants.

def run_program(tree, program, limit, gtest_filter=None, json_out=None, fail_fast=True):
    """Runs a test program of tree: passed, failed or timeout, with the names of the failed
    tests. A program past its time limit is ended with everything it started."""
    cmd = [os.path.join(tree.build, program), "--gtest_brief=1", "--gtest_also_run_disabled_tests"]
    if fail_fast:
        cmd.append("--gtest_fail_fast")
    if gtest_filter:
        cmd.append("--gtest_filter=" + gtest_filter)
    if json_out:
        cmd.append("--gtest_output=json:" + json_out)
    env = dict(os.environ)
    for item in PROGRAMS[program]["env"]:
        k, _, v = item.partition("=")
        env[k] = v
    cwd = os.path.join(tree.build, os.path.relpath(PROGRAMS[program]["cwd"], BASE_BUILD))
    proc = subprocess.Popen(cmd, cwd=cwd, env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, start_new_session=True)
    try:
        out, _ = proc.communicate(timeout=limit)
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, 9)
        proc.communicate()
        return "timeout", []
    failed = re.findall(rb"^\[  FAILED  \] (\w+\.\w+)", out, re.M)
    names = sorted({n.decode() for n in failed})
    return ("passed" if proc.returncode == 0 else "failed"), names


SLOW_CASE_SECONDS = 1.0


def baseline_passes(tree, program):
    """Runs program unmutated and splits its cases into a quick pass and a pass of the slow ones
    (a second or more each), each pass with a time limit of three times its own time plus 10s."""
    out = os.path.join(tree.build, "mutate-baseline-" + program.replace("/", "_") + ".json")
    status, _ = run_program(tree, program, 900, json_out=out, fail_fast=False)
    if status != "passed":
        print(f"{program} does not pass on the unmutated tree ({status})", file=sys.stderr)
        raise SystemExit(1)
    with open(out, encoding="utf-8") as fh:
        suites = json.load(fh)["testsuites"]
    quick, slow = 0.0, {}
    for suite in suites:
        for case in suite["testsuite"]:
            seconds = float(case.get("time", "0s").rstrip("s"))
            if seconds >= SLOW_CASE_SECONDS:
                slow[suite["name"] + "." + case["name"]] = seconds
            else:
                quick += seconds
    passes = [{"program": program, "filter": "-" + ":".join(sorted(slow)) if slow else None,
               "limit": 3 * quick + 10, "seconds": quick, "slow": False}]
    if slow:
        passes.append({"program": program, "filter": ":".join(sorted(slow)),
                       "limit": 3 * sum(slow.values()) + 10, "seconds": sum(slow.values()),
                       "slow": True})
    return passes


def write_file(path, data):
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(data)


class Order:
    """The order in which the passes run for the mutants of one file: quick passes before slow
    ones, and among those, first the pass that caught most mutants of the file so far, then the
    fastest."""

    def __init__(self, passes):
        self.passes = passes
        self.catches = defaultdict(int)
        self.lock = threading.Lock()

    def current(self):
        with self.lock:
            return sorted(self.passes, key=lambda p: (p["slow"], -self.catches[id(p)],
                                                      p["seconds"], p["program"]))

    def caught(self, p):
        with self.lock:
            self.catches[id(p)] += 1


def run_mutant(tree, order, every=False):
    """Builds and runs the passes in order up to the first that fails; with every, runs them all
    (each program to its end) to name every test that catches the mutant."""
    caught = []
    for p in order.current():
        if not tree.ninja([p["program"]]):
            return "stillborn", None
        status, names = run_program(tree, p["program"], p["limit"], p["filter"],
                                    fail_fast=not every)
        if status != "passed":
            order.caught(p)
            caught.append(f"{p['program']} ({status}{': ' + ', '.join(names) if names else ''})")
            if not every:
                break
    return ("caught", "; ".join(caught)) if caught else ("survived", None)


def run_chunk(tree, f, chunk, order, results, lock):
    path = os.path.join(tree.src, f)
    with open(path, encoding="utf-8") as fh:
        original = fh.read()
    try:
        for m in chunk:
            write_file(path, original[:m["start"]] + m["replacement"] + original[m["end"]:])
            started = time.monotonic()
            outcome, by = run_mutant(tree, order, every=m["kind"] == "named")
            m = dict(m, outcome=outcome, by=by, seconds=round(time.monotonic() - started, 1))
            with lock:
                results.append(m)
                PROGRESS.write(json.dumps(m) + "\n")
                PROGRESS.flush()
                done = len(results)
                if done % 20 == 0 or done == TOTAL:
                    print(f"  {done}/{TOTAL} mutants run", file=sys.stderr, flush=True)
    finally:
        # A fresh time stamp makes the next build in this tree compile the original again.
        write_file(path, original)


def report(results, equivalents, out):
    per_file = defaultdict(lambda: defaultdict(int))
    survivors = []
    named = sorted((m for m in results if m["kind"] == "named"), key=lambda m: m["name"])
    for m in results:
        if m["kind"] == "named":
            continue
        outcome = m["outcome"]
        if outcome == "survived" and mutant_key(m) in equivalents:
            outcome = "equivalent"
        per_file[m["file"]][outcome] += 1
        if outcome == "survived":
            survivors.append(m)

    def group(f):
        return "host stand-ins" if f.startswith("host/") else f.split("/")[0] + "/"

    lines = [f"{'file':54} {'mutants':>7} {'caught':>6} {'survived':>8} {'equiv':>5} "
             f"{'stillborn':>9}"]
    folder = defaultdict(lambda: [0, 0])
    for f in sorted(per_file):
        c = per_file[f]
        total = sum(c.values())
        lines.append(f"{f:54} {total:7} {c['caught']:6} {c['survived']:8} {c['equivalent']:5} "
                     f"{c['stillborn']:9}")
        folder[group(f)][0] += c["caught"]
        folder[group(f)][1] += c["caught"] + c["survived"]
    lines.append("")
    lines.append("score (caught of the non-equivalent mutants that compile):")
    for g in sorted(folder):
        caught, total = folder[g]
        score = 100.0 * caught / total if total else 100.0
        lines.append(f"  {g:16} {caught:5} of {total:5}  {score:5.1f}%")
    caught = sum(v[0] for v in folder.values())
    total = sum(v[1] for v in folder.values())
    lines.append(f"  {'all':16} {caught:5} of {total:5}  "
                 f"{(100.0 * caught / total if total else 100.0):5.1f}%")
    if named:
        lines.append("")
        lines.append("rules broken by hand:")
        for m in named:
            lines.append(f"  {m['outcome']:9} {m['name']} ({m['file']}:{m['line']}"
                         + (f", by {m['by']})" if m["by"] else ")"))
    lines.append("")
    lines.append(f"survivors ({len(survivors)}):")
    for m in sorted(survivors, key=lambda m: (m["file"], m["line"], m["start"])):
        lines.append(f"{m['file']}:{m['line']}: {m['before']} -> {m['after']}")
    text = "\n".join(lines) + "\n"
    with open(out, "w", encoding="utf-8") as fh:
        fh.write(text)
    print(text)


def main():
    global PROGRAMS, BASE_BUILD, PROGRESS, TOTAL
    parser = argparse.ArgumentParser(prog="scripts/mutate.sh")
    parser.add_argument("--sample", type=int, help="run N mutants drawn at random")
    parser.add_argument("--seed", type=int, default=1, help="seed of the draw (default 1)")
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)),
                        help="parallel jobs (default: the cores this process may run on)")
    parser.add_argument("--list", action="store_true", help="list the mutants, run nothing")
    parser.add_argument("--survivors", action="store_true",
                        help="run again only the survivors of the last run")
    parser.add_argument("paths", nargs="*", help="only files under these paths")
    args = parser.parse_args()

    root = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
    files = source_files(root, args.paths)
    mutants = all_mutants(root, files)
    if args.survivors:
        again = last_survivors(root) - set(equivalent_keys(root))
        mutants = [m for m in mutants if mutant_key(m) in again]
    if args.sample is not None and args.sample < len(mutants):
        mutants = random.Random(args.seed).sample(mutants, args.sample)
    mutants += named_mutants(root, files)
    if args.list:
        for m in mutants:
            print(f"{m['file']}:{m['line']}: [{m['kind']}] {m['before']} -> {m['after']}")
        print(f"{len(mutants)} mutants", file=sys.stderr)
        return
    equivalents = equivalent_keys(root)
    base = os.path.join(root, "build", "mutate")
    work = queue.Queue()
    by_file = defaultdict(list)
    for m in mutants:
        by_file[m["file"]].append(m)
    for f, ms in by_file.items():
        ms.sort(key=lambda m: m["start"])
        for k in range(0, len(ms), 8):
            work.put((f, ms[k:k + 8]))
    # No more scratch trees than pieces of work: a sample of 40 needs a few, not one per core.
    jobs = max(1, min(args.jobs, work.qsize()))
    cores = len(os.sched_getaffinity(0))
    started = time.monotonic()
    print(f"{len(mutants)} mutants over {len(files)} files, {jobs} jobs", file=sys.stderr)

    # The first tree is built whole, for the test programs and what each is built from; the
    # others only build those programs, all at once while the first tree runs the baseline, and
    # each job starts on its mutants as soon as its own tree is built.
    trees = [Tree(base, i) for i in range(jobs)]
    print("building the first scratch tree", file=sys.stderr, flush=True)
    failure = trees[0].configure_and_build(root, cores)
    if failure:
        sys.exit(failure)
    BASE_BUILD = trees[0].build
    PROGRAMS = test_programs(BASE_BUILD)
    # Rebased on each tree through the relative paths; the first tree answers for all.
    mutated_files = sorted({m["file"] for m in mutants})
    users = programs_of(BASE_BUILD, trees[0].src, mutated_files, PROGRAMS)
    programs = sorted({p for ps in users.values() for p in ps})
    built = {0: ""}

    def build(k):
        built[k] = trees[k].configure_and_build(root, max(1, cores // jobs), programs)

    builders = {k: threading.Thread(target=build, args=(k,)) for k in range(1, jobs)}
    for t in builders.values():
        t.start()

    # Baseline: every program passes unmutated; its time sets its limits.
    passes = {}

    def baseline(k):
        for program in programs[k::jobs]:
            passes[program] = baseline_passes(trees[0], program)

    threads = [threading.Thread(target=baseline, args=(k,)) for k in range(jobs)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    if len(passes) != len(programs):
        sys.exit("a test program does not pass on the unmutated tree")
    orders = {}
    for f in mutated_files:
        if not users[f]:
            print(f"warning: no test program is built from {f}", file=sys.stderr)
        orders[f] = Order([p for program in users[f] for p in passes[program]])

    results, lock = [], threading.Lock()
    TOTAL = len(mutants)
    os.makedirs(base, exist_ok=True)
    PROGRESS = open(os.path.join(base, "results.jsonl"), "w", encoding="utf-8")

    def worker(k):
        tree = trees[k]
        if k in builders:
            builders[k].join()
        if built[k]:
            print(built[k], file=sys.stderr)
            return
        while True:
            try:
                f, chunk = work.get_nowait()
            except queue.Empty:
                return
            run_chunk(tree, f, chunk, orders[f], results, lock)

    threads = [threading.Thread(target=worker, args=(k,)) for k in range(jobs)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    PROGRESS.close()
    report(results, equivalents, os.path.join(base, "report.txt"))
    minutes = (time.monotonic() - started) / 60
    print(f"{len(results)} mutants in {minutes:.1f} minutes with {jobs} jobs; report in "
          f"build/mutate/report.txt")


if __name__ == "__main__":
    main()
