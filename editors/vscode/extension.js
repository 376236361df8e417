'use strict';
// The VS Code extension of vqm: starts "vqm lsp" once a definition file is open, gives it the
// situation of the vqm.* settings, and starts it anew when they change.
const vscode = require('vscode');
const { LanguageClient } = require('vscode-languageclient/node');
const situation = require('./situation');

let client = null;
let starting = null;
let restarts = Promise.resolve();

function setting(key) {
  return vscode.workspace.getConfiguration('vqm').get(key);
}

function start() {
  client = new LanguageClient(
    'vqm',
    'vqm lsp',
    { command: setting('path') || 'vqm', args: ['lsp'] },
    {
      documentSelector: situation.documentSelector,
      initializationOptions: () => situation.choices(setting),
    },
  );
  return client.start();
}

function definitionFileIsOpen() {
  return vscode.workspace.textDocuments.some(
    (document) => document.uri.scheme === 'file' && situation.isDefinitionFile(document.fileName),
  );
}

// Starts the server when a definition file is open and none runs; one start at a time.
function startWhenNeeded() {
  if (client || starting || !definitionFileIsOpen()) return starting;
  // A server that cannot be started is reported by the client itself, with its output.
  starting = start()
    .catch(() => {})
    .finally(() => {
      starting = null;
    });
  return starting;
}

// Restarts one after another, so that quick changes of the settings never run two servers.
function restart() {
  restarts = restarts.then(async () => {
    await starting;
    const running = client;
    client = null;
    if (running) await running.stop().catch(() => {});
    return startWhenNeeded();
  });
  return restarts;
}

function activate(context) {
  context.subscriptions.push(
    vscode.workspace.onDidOpenTextDocument(() => startWhenNeeded()),
    vscode.workspace.onDidChangeConfiguration((event) =>
      event.affectsConfiguration('vqm') ? restart() : undefined,
    ),
  );
  return startWhenNeeded();
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
