#!/usr/bin/env python3
"""The peak memory of the language server and of its worker on a document of many findings.

Makes a document of N unknown elements (400,000 by default: 2 MB, as many findings), then
  - has the worker ("vqm lsp --worker") read it once, as the server asks it to;
  - has the server ("vqm lsp") open it and publish its diagnostics, then shut down;
each under /usr/bin/time -v (which tells the peak of a process and its children together), and
prints their peak resident sets (the server's and its worker's own, VmHWM, while they run) with the SHA-1 and size of the
publishDiagnostics body (the same body before and after a change of how findings are held).
Files given after the options are opened in the server too, each printing its body's SHA-1. With
--hover, a hover on the document (which has the worker send its report of the reading) comes
before the peaks are read.

Usage: scripts/lsp-memory.py build/rel/cli/vqm [--elements N] [--hover] [FILE...]
"""
import argparse
import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile

NAME = "VisQualityPresetDefinition.xml"


def document(elements):
    return "<QualityDefinitions>\n" + "<a/>\n" * elements + "</QualityDefinitions>\n"


def peak_kib(time_output):
    found = re.search(r"Maximum resident set size \(kbytes\): (\d+)", time_output)
    return int(found.group(1)) if found else -1


def children(pid):
    found = []
    for entry in os.listdir("/proc"):
        try:
            with open("/proc/%s/stat" % entry) as stat:
                if int(stat.read().rsplit(")", 1)[1].split()[1]) == pid:
                    found.append(int(entry))
        except (OSError, ValueError, IndexError):
            pass
    return found


def hwm_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return -1


def frame(message):
    body = json.dumps(message).encode()
    return b"Content-Length: %d\r\n\r\n" % len(body) + body


def read_frame(stream):
    length = None
    while True:
        line = stream.readline()
        if not line:
            return None
        line = line.strip()
        if not line:
            break
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = int(value)
    return stream.read(length)


def worker_peak(vqm, text, errors):
    data = text.encode()
    request = json.dumps({"op": "read", "length": len(data), "name": NAME, "path": "", "key": "1",
                          "report": False}).encode() + b"\n" + data
    with open(errors, "w+") as err:
        subprocess.run(["/usr/bin/time", "-v", vqm, "lsp", "--worker"], input=request,
                       stdout=subprocess.DEVNULL, stderr=err, check=True)
        err.seek(0)
        return peak_kib(err.read())


def server_run(vqm, texts, errors, hover):
    """Opens each (uri, text) in turn; the peak of the server and the body of each publication."""
    with open(errors, "w+") as err:
        server = subprocess.Popen(["/usr/bin/time", "-v", vqm, "lsp"], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, stderr=err)
        server.stdin.write(frame({"jsonrpc": "2.0", "id": 1, "method": "initialize",
                                  "params": {"capabilities": {}}}))
        server.stdin.write(frame({"jsonrpc": "2.0", "method": "initialized", "params": {}}))
        server.stdin.flush()
        bodies = []
        for uri, text in texts:
            server.stdin.write(frame({"jsonrpc": "2.0", "method": "textDocument/didOpen",
                                      "params": {"textDocument": {"uri": uri, "languageId": "xml",
                                                                  "version": 1, "text": text}}}))
            server.stdin.flush()
            while True:
                body = read_frame(server.stdout)
                if body is None:
                    sys.exit("the server ended before publishing the diagnostics of " + uri)
                if b'"method":"textDocument/publishDiagnostics"' in body[:200]:
                    bodies.append(body)
                    break
            if len(bodies) == 1 and hover:
                # A question about the text: the worker's report of it is asked for.
                server.stdin.write(frame({"jsonrpc": "2.0", "id": 3, "method": "textDocument/hover",
                                          "params": {"textDocument": {"uri": uri},
                                                     "position": {"line": 1, "character": 1}}}))
                server.stdin.flush()
                while b'"id":3' not in (read_frame(server.stdout) or b'"id":3'):
                    pass
            if len(bodies) == 1:
                # The peaks of the server alone and of its workers, while they run.
                (own,) = children(server.pid)
                peaks = [hwm_kib(own)] + [hwm_kib(worker) for worker in children(own)]
        server.stdin.write(frame({"jsonrpc": "2.0", "id": 2, "method": "shutdown"}))
        server.stdin.write(frame({"jsonrpc": "2.0", "method": "exit"}))
        server.stdin.close()
        server.stdout.read()
        server.wait()
        err.seek(0)
        return peaks + [peak_kib(err.read())], bodies


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("vqm")
    parser.add_argument("--elements", type=int, default=400000)
    parser.add_argument("--hover", action="store_true",
                        help="also ask a hover on the document before the peaks are read")
    parser.add_argument("files", nargs="*")
    args = parser.parse_args()
    text = document(args.elements)
    with tempfile.TemporaryDirectory() as folder:
        errors = os.path.join(folder, "time.txt")
        print("document: %d elements, %d bytes" % (args.elements, len(text)))
        print("worker peak: %d KiB" % worker_peak(args.vqm, text, errors))
        texts = [("file:///generated/" + NAME, text)]
        for path in args.files:
            with open(path, encoding="utf-8", errors="surrogateescape") as file:
                texts.append(("file://" + os.path.abspath(path), file.read()))
        peaks, bodies = server_run(args.vqm, texts, errors, args.hover)
        print("server peak: %d KiB; its worker: %s KiB; the largest of them: %d KiB"
              % (peaks[0], ", ".join(map(str, peaks[1:-1])), peaks[-1]))
        for (uri, _), body in zip(texts, bodies):
            print("%s  %d bytes  %s" % (hashlib.sha1(body).hexdigest(), len(body), uri))


if __name__ == "__main__":
    main()
