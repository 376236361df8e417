// node --test editors/vscode/test: the parts of the extension that need no VS Code.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { isDefinition, choices } = require('../lib/definitionFiles');

test('definition files by name or document element, no other XML file', () => {
  const cases = [
    ['/defs/VisQualityPresetDefinition.xml', '', true],
    ['C:\\defs\\VisQualityGIPresetDefinition.xml', '', true],
    ['/x/mine.xml', '<?xml version="1.0"?>\n<!-- <project> -->\n<QualityDefinitions>', true],
    ['/x/ns.xml', '<v:VisQualityPresetDefinition xmlns:v="urn:x">', true],
    ['/x/pom.xml', '<?xml version="1.0"?>\n<project xmlns="urn:maven">\n<modelVersion/>', false],
    ['/x/empty.xml', '', false],
  ];
  for (const [name, text, expected] of cases) assert.strictEqual(isDefinition(name, text), expected, name);
});

test('the settings become the choices of vqm lsp', () => {
  const settings = { mode: '', gpuVendorId: 4318, gpuName: '', env: ['A=1'] };
  assert.deepStrictEqual(choices((key) => settings[key]), {
    app: '', gpuName: null, gpuVendorId: 4318, gpuVendorName: null, managerVersion: null,
    locale: null, catalogPath: null, features: [], algos: [], env: ['A=1'],
  });
  assert.strictEqual(choices((key) => (key === 'mode' ? 'vr' : undefined)).mode, 'vr');
});
