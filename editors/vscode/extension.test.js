'use strict';
// The extension's glue with stand-ins for VS Code and the language client: the server starts
// only once a definition file is open, with the program and the situation of the settings, and
// starts anew (never twice at once) when they change.
const assert = require('node:assert');
const Module = require('node:module');
const test = require('node:test');

const settings = { path: '/opt/vqm/bin/vqm', mode: 'gi', gpuVendorId: '0x8086' };
const documents = [];
const listeners = {};
const clients = [];

class LanguageClient {
  constructor(id, name, server, options) {
    Object.assign(this, { id, server, options, running: false });
    clients.push(this);
  }
  async start() {
    assert.ok(!clients.some((c) => c !== this && c.running), 'another server still runs');
    this.running = true;
  }
  async stop() {
    await new Promise((done) => setTimeout(done, 10));
    this.running = false;
  }
}

const vscode = {
  workspace: {
    textDocuments: documents,
    getConfiguration: (section) => {
      assert.strictEqual(section, 'vqm');
      return { get: (key) => settings[key] };
    },
    onDidOpenTextDocument: (listener) => (listeners.open = listener),
    onDidChangeConfiguration: (listener) => (listeners.configuration = listener),
  },
};
const load = Module._load;
Module._load = function (request, ...rest) {
  if (request === 'vscode') return vscode;
  if (request === 'vscode-languageclient/node') return { LanguageClient };
  return load.call(this, request, ...rest);
};
const extension = require('./extension');

const open = (fileName) => {
  const document = { fileName, uri: { scheme: 'file', fsPath: fileName } };
  documents.push(document);
  return listeners.open(document);
};
const change = (section) => listeners.configuration({ affectsConfiguration: (s) => s === section });

test('starts for a definition file only, anew when the settings change', async () => {
  await extension.activate({ subscriptions: [] });
  await open('/project/pom.xml');
  assert.strictEqual(clients.length, 0, 'no server for another XML file');

  await Promise.all([open('/defs/VisQualityGIPresetDefinition.xml'),
                     open('/defs/VisQualityPresetDefinition.xml')]);
  assert.strictEqual(clients.length, 1, 'one server for the definition files');
  const [first] = clients;
  assert.deepStrictEqual(first.server, { command: '/opt/vqm/bin/vqm', args: ['lsp'] });
  assert.deepStrictEqual(first.options.documentSelector.map((s) => s.pattern),
                         ['**/VisQualityPresetDefinition.xml', '**/VisQualityGIPresetDefinition.xml']);
  assert.strictEqual(first.options.initializationOptions().gpuVendorId, 0x8086);

  await change('editor');
  assert.strictEqual(clients.length, 1, 'other settings leave the server alone');
  settings.mode = '';
  settings.path = '';
  await Promise.all([change('vqm'), change('vqm')]);
  assert.strictEqual(clients.length, 3);
  assert.ok(!first.running && !clients[1].running && clients[2].running);
  assert.strictEqual(clients[2].server.command, 'vqm');
  assert.ok(!('mode' in clients[2].options.initializationOptions()));
  await extension.deactivate();
  assert.ok(!clients[2].running);
});
