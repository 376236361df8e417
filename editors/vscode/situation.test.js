'use strict';
// The settings as the extension sends them, checked against its package.json and, when VQM names
// a vqm program, against "vqm lsp" itself: the server must take every setting's value.
// Usage: node --test   (VQM=PATH-OF-VQM for the check against the server)
const assert = require('node:assert');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const situation = require('./situation');

const manifest = require('./package.json');

const defaults = Object.fromEntries(
  Object.entries(manifest.contributes.configuration.properties).map(([key, property]) => [
    key.replace(/^vqm\./, ''),
    property.default,
  ]),
);
const given = {
  ...defaults,
  mode: 'dynamic',
  app: 'DesignReview',
  gpuName: 'Test Device',
  gpuVendorId: '0x10DE',
  gpuVendorName: 'NVIDIA',
  features: ['DLSS'],
  algos: ['SSAO'],
  env: ['VQM_TEST=1'],
  managerVersion: 3,
  locale: 'C.UTF-8',
  catalogPath: path.join(__dirname, '..', '..', 'examples', 'catalogs'),
};
const reader = (settings) => (key) => settings[key];

test('the defaults leave the situation to the host and the mode to the file name', () => {
  assert.deepStrictEqual(situation.choices(reader(defaults)), {
    app: '',
    gpuName: null,
    gpuVendorName: null,
    locale: null,
    catalogPath: null,
    gpuVendorId: null,
    managerVersion: null,
    features: [],
    algos: [],
    env: [],
  });
});

test('given settings become the choices, a vendor identifier in hex a number', () => {
  const choices = situation.choices(reader(given));
  assert.strictEqual(choices.gpuVendorId, 0x10de);
  assert.strictEqual(choices.mode, 'dynamic');
  assert.deepStrictEqual(choices.env, ['VQM_TEST=1']);
  assert.strictEqual(situation.choices(reader({ ...given, gpuVendorId: 4318 })).gpuVendorId, 4318);
  // What is no number reaches the server as it is, which refuses it and says why.
  assert.strictEqual(situation.choices(reader({ ...given, gpuVendorId: 'nvidia' })).gpuVendorId,
                     'nvidia');
});

test('every setting but the program and the trace is a choice that is sent', () => {
  const sent = Object.keys(situation.choices(reader(given))).sort();
  const declared = Object.keys(defaults).filter((key) => key !== 'path' && key !== 'trace.server');
  assert.deepStrictEqual(sent, declared.sort());
});

test('the schema and the documents are those of the definition files', () => {
  const patterns = manifest.contributes['xml.fileAssociations'].map((a) => a.pattern);
  assert.deepStrictEqual(patterns, situation.DEFINITION_FILES.map((name) => `**/${name}`));
  assert.deepStrictEqual(situation.documentSelector.map((s) => s.pattern), patterns);
  assert.ok(situation.isDefinitionFile('/defs/VisQualityGIPresetDefinition.xml'));
  assert.ok(!situation.isDefinitionFile('/project/pom.xml'));
  assert.ok(!situation.isDefinitionFile('/defs/MyVisQualityPresetDefinition.xml'));
});

// A client of "vqm lsp" that frames messages, as the language client does.
function startServer(vqm, choices) {
  const server = spawn(vqm, ['lsp'], { stdio: ['pipe', 'pipe', 'pipe'] });
  let stderr = '';
  let buffer = Buffer.alloc(0);
  const waiting = [];
  const messages = [];
  server.stderr.on('data', (data) => (stderr += data));
  server.stdout.on('data', (data) => {
    buffer = Buffer.concat([buffer, data]);
    for (;;) {
      const end = buffer.indexOf('\r\n\r\n');
      if (end < 0) return;
      const length = Number(/Content-Length: *(\d+)/i.exec(buffer.subarray(0, end).toString())[1]);
      if (buffer.length < end + 4 + length) return;
      messages.push(JSON.parse(buffer.subarray(end + 4, end + 4 + length).toString()));
      buffer = buffer.subarray(end + 4 + length);
      waiting.splice(0).forEach((wake) => wake());
    }
  });
  const send = (message) => {
    const body = Buffer.from(JSON.stringify({ jsonrpc: '2.0', ...message }));
    server.stdin.write(`Content-Length: ${body.length}\r\n\r\n`);
    server.stdin.write(body);
  };
  const next = async (match) => {
    for (;;) {
      const found = messages.findIndex(match);
      if (found >= 0) return messages.splice(found, 1)[0];
      await new Promise((wake) => waiting.push(wake));
    }
  };
  send({ id: 1, method: 'initialize', params: { capabilities: {}, initializationOptions: choices } });
  const exited = new Promise((done) => server.on('exit', done));
  return {
    send,
    next,
    // The log comes on a pipe of its own, after or before the answers: polled for.
    logged: async (pattern) => {
      while (!pattern.test(stderr)) await new Promise((wake) => setTimeout(wake, 50));
    },
    errors: () => stderr,
    stop: async () => {
      send({ id: 2, method: 'shutdown' });
      await next((m) => m.id === 2);
      send({ method: 'exit' });
      return exited;
    },
    kill: () => server.exitCode === null && server.kill(),
  };
}

const vqm = process.env.VQM;
test('vqm lsp takes the settings as they are sent', { skip: !vqm && 'VQM is not set', timeout: 120000 },
  async (t) => {
    const server = startServer(vqm, situation.choices(reader(given)));
    t.after(server.kill);
    await server.next((m) => m.id === 1);
    server.send({ method: 'initialized', params: {} });
    server.send({ method: 'workspace/didChangeConfiguration',
                  params: { settings: { vqm: situation.choices(reader(defaults)) } } });
    const file = path.join(__dirname, '..', '..', 'examples', 'VisQualityPresetDefinition.xml');
    const uri = `file://${file}`;
    server.send({ method: 'textDocument/didOpen', params: { textDocument: {
      uri, languageId: 'xml', version: 1, text: fs.readFileSync(file, 'utf8') } } });
    await server.next((m) => m.method === 'textDocument/publishDiagnostics' && m.params.uri === uri);
    // A value that the server cannot use is refused with a reason in its log, which comes after
    // what it logged about the configurations before: those were taken.
    server.send({ method: 'workspace/didChangeConfiguration',
                  params: { settings: { vqm: situation.choices(reader({ ...given, env: ['NOEQUALS'] })) } } });
    await server.logged(/env: .*; the configuration is left as it was/);
    assert.deepStrictEqual(server.errors().match(/^.*left as it was.*$/gm),
                           ['vqm lsp: env: expected a list of NAME=VALUE texts; the configuration is left as it was']);
    assert.strictEqual(await server.stop(), 0);
  });
