// The VS Code extension of vqm: starts "vqm lsp" (the setting vqm.path) for the definition
// files of VisQualityManagement, never for other XML files, sends it the situation of the vqm.*
// settings, and turns its answers into VS Code's diagnostics, hovers, completions, definitions,
// references, highlights, outline, renames, quick fixes, folding and formatting.
'use strict';
const vscode = require('vscode');
const { Client } = require('./lib/client');
const { isDefinition, choices } = require('./lib/definitionFiles');

let client = null;
let ready = null;
const open = new Set();
let diagnostics;
let output;

function settings() {
  const configuration = vscode.workspace.getConfiguration('vqm');
  return choices((key) => configuration.get(key));
}

const position = (p) => new vscode.Position(p.line, p.character);
const range = (r) => new vscode.Range(position(r.start), position(r.end));
const toPosition = (p) => ({ line: p.line, character: p.character });
const toRange = (r) => ({ start: toPosition(r.start), end: toPosition(r.end) });
const markdown = (value) =>
  value && typeof value === 'object' ? new vscode.MarkdownString(value.value) : value;

function diagnostic(d) {
  const severities = [null, vscode.DiagnosticSeverity.Error, vscode.DiagnosticSeverity.Warning,
                      vscode.DiagnosticSeverity.Information, vscode.DiagnosticSeverity.Hint];
  const result = new vscode.Diagnostic(range(d.range), d.message,
                                       severities[d.severity] ?? vscode.DiagnosticSeverity.Error);
  result.source = d.source;
  result.code = d.codeDescription ? { value: d.code, target: vscode.Uri.parse(d.codeDescription.href) }
                                  : d.code;
  result.relatedInformation = (d.relatedInformation || []).map(
    (r) => new vscode.DiagnosticRelatedInformation(
      new vscode.Location(vscode.Uri.parse(r.location.uri), range(r.location.range)), r.message));
  return result;
}

function workspaceEdit(edit) {
  const result = new vscode.WorkspaceEdit();
  for (const [uri, edits] of Object.entries((edit && edit.changes) || {})) {
    for (const e of edits) result.replace(vscode.Uri.parse(uri), range(e.range), e.newText);
  }
  return result;
}

function symbol(s) {
  const result = new vscode.DocumentSymbol(s.name, s.detail || '', s.kind - 1, range(s.range),
                                           range(s.selectionRange));
  result.children = (s.children || []).map(symbol);
  return result;
}

function start() {
  if (client) return ready;
  const path = vscode.workspace.getConfiguration('vqm').get('path') || 'vqm';
  client = new Client(path, ['lsp'], (method, params) => {
    if (method === 'textDocument/publishDiagnostics') {
      diagnostics.set(vscode.Uri.parse(params.uri), params.diagnostics.map(diagnostic));
    }
  }, (text) => output.append(text));
  ready = client
    .request('initialize', { processId: process.pid, rootUri: null, capabilities: {},
                             initializationOptions: settings() })
    .then(() => client.notify('initialized', {}));
  ready.catch((error) => vscode.window.showErrorMessage(`vqm lsp: ${error.message}`));
  return ready;
}

async function didOpen(document) {
  if (document.languageId !== 'xml' || open.has(document.uri.toString()) ||
      !isDefinition(document.fileName, document.getText())) {
    return;
  }
  open.add(document.uri.toString());
  await start();
  client.notify('textDocument/didOpen', {
    textDocument: { uri: document.uri.toString(), languageId: 'xml', version: document.version,
                    text: document.getText() },
  });
}

// Asks the server about document when it is a definition file, else answers undefined.
async function ask(document, method, params, convert) {
  if (!open.has(document.uri.toString())) return undefined;
  await ready;
  const result = await client.request(method, { textDocument: { uri: document.uri.toString() },
                                                ...params });
  return result === null || result === undefined ? undefined : convert(result);
}

const at = (p) => ({ position: toPosition(p) });

function providers() {
  const selector = { language: 'xml' };
  const l = vscode.languages;
  return [
    l.registerHoverProvider(selector, {
      provideHover: (d, p) => ask(d, 'textDocument/hover', at(p),
        (h) => new vscode.Hover(markdown(h.contents), h.range && range(h.range))),
    }),
    l.registerCompletionItemProvider(selector, {
      provideCompletionItems: (d, p) => ask(d, 'textDocument/completion', at(p), (c) =>
        (c.items || c).map((i) => {
          const item = new vscode.CompletionItem(i.label, i.kind - 1);
          item.detail = i.detail;
          item.documentation = markdown(i.documentation);
          if (i.textEdit) {
            item.range = range(i.textEdit.range);
            item.insertText = i.textEdit.newText;
          }
          return item;
        })),
    }, '<', ' ', '"', ';', '='),
    l.registerDefinitionProvider(selector, {
      provideDefinition: (d, p) => ask(d, 'textDocument/definition', at(p),
        (ls) => ls.map((x) => new vscode.Location(vscode.Uri.parse(x.uri), range(x.range)))),
    }),
    l.registerReferenceProvider(selector, {
      provideReferences: (d, p, context) => ask(d, 'textDocument/references',
        { ...at(p), context: { includeDeclaration: context.includeDeclaration } },
        (ls) => ls.map((x) => new vscode.Location(vscode.Uri.parse(x.uri), range(x.range)))),
    }),
    l.registerDocumentHighlightProvider(selector, {
      provideDocumentHighlights: (d, p) => ask(d, 'textDocument/documentHighlight', at(p),
        (hs) => hs.map((h) => new vscode.DocumentHighlight(range(h.range), (h.kind || 1) - 1))),
    }),
    l.registerDocumentSymbolProvider(selector, {
      provideDocumentSymbols: (d) => ask(d, 'textDocument/documentSymbol', {}, (ss) => ss.map(symbol)),
    }),
    l.registerRenameProvider(selector, {
      prepareRename: (d, p) => ask(d, 'textDocument/prepareRename', at(p),
        (r) => ({ range: range(r.range), placeholder: r.placeholder })),
      provideRenameEdits: (d, p, newName) =>
        ask(d, 'textDocument/rename', { ...at(p), newName }, workspaceEdit),
    }),
    l.registerCodeActionsProvider(selector, {
      provideCodeActions: (d, r) => ask(d, 'textDocument/codeAction',
        { range: toRange(r), context: { diagnostics: [] } }, (as) => as.map((a) => {
          const action = new vscode.CodeAction(a.title, vscode.CodeActionKind.QuickFix);
          action.isPreferred = a.isPreferred;
          action.diagnostics = (a.diagnostics || []).map(diagnostic);
          action.edit = workspaceEdit(a.edit);
          return action;
        })),
    }, { providedCodeActionKinds: [vscode.CodeActionKind.QuickFix] }),
    l.registerFoldingRangeProvider(selector, {
      provideFoldingRanges: (d) => ask(d, 'textDocument/foldingRange', {}, (fs) => fs.map(
        (f) => new vscode.FoldingRange(f.startLine, f.endLine,
                                       f.kind === 'comment' ? vscode.FoldingRangeKind.Comment : undefined))),
    }),
    l.registerDocumentFormattingEditProvider(selector, {
      provideDocumentFormattingEdits: (d, options) => ask(d, 'textDocument/formatting',
        { options: { tabSize: options.tabSize, insertSpaces: options.insertSpaces } },
        (es) => es.map((e) => vscode.TextEdit.replace(range(e.range), e.newText))),
    }),
  ];
}

function activate(context) {
  diagnostics = vscode.languages.createDiagnosticCollection('vqm');
  output = vscode.window.createOutputChannel('vqm lsp');
  const w = vscode.workspace;
  context.subscriptions.push(
    diagnostics, output, ...providers(),
    w.onDidOpenTextDocument(didOpen),
    w.onDidChangeTextDocument((event) => {
      const uri = event.document.uri.toString();
      if (!open.has(uri)) return;
      client.notify('textDocument/didChange', {
        textDocument: { uri, version: event.document.version },
        contentChanges: [{ text: event.document.getText() }],
      });
    }),
    w.onDidSaveTextDocument((document) => {
      if (open.has(document.uri.toString())) {
        client.notify('textDocument/didSave', { textDocument: { uri: document.uri.toString() } });
      }
    }),
    w.onDidCloseTextDocument((document) => {
      const uri = document.uri.toString();
      if (!open.delete(uri)) return;
      diagnostics.delete(document.uri);
      client.notify('textDocument/didClose', { textDocument: { uri } });
    }),
    w.onDidChangeConfiguration(async (event) => {
      if (!client) return;
      if (event.affectsConfiguration('vqm.path')) {
        const documents = w.textDocuments.filter((d) => open.has(d.uri.toString()));
        await deactivate();
        for (const document of documents) await didOpen(document);
      } else if (event.affectsConfiguration('vqm')) {
        client.notify('workspace/didChangeConfiguration', { settings: { vqm: settings() } });
      }
    }));
  w.textDocuments.forEach(didOpen);
}

async function deactivate() {
  if (!client) return;
  const stopping = client;
  client = null;
  open.clear();
  diagnostics.clear();
  await stopping.stop();
}

module.exports = { activate, deactivate };
