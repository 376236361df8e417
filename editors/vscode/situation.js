'use strict';
// What the extension tells "vqm lsp": which files are definition files, and the situation that
// the vqm.* settings choose, in the keys of the server's configuration. Free of the VS Code API,
// so that the tests run it in plain node.
const path = require('path');

// The names under which the tools read their definition files.
const DEFINITION_FILES = ['VisQualityPresetDefinition.xml', 'VisQualityGIPresetDefinition.xml'];

const documentSelector = DEFINITION_FILES.map((name) => ({
  scheme: 'file',
  language: 'xml',
  pattern: `**/${name}`,
}));

function isDefinitionFile(fileName) {
  return DEFINITION_FILES.includes(path.basename(fileName));
}

// A vendor identifier as JSON cannot write it (0x10DE) becomes a number; anything else goes to
// the server as it is, which refuses what it cannot use and says why in its log.
function number(value) {
  if (typeof value === 'string' && /^\s*(0x[0-9a-f]+|[0-9]+)\s*$/i.test(value)) {
    return Number(value);
  }
  return value === undefined || value === '' ? null : value;
}

// The server's choices from the settings (get(KEY) reads vqm.KEY). Empty texts leave the option
// to the host (null); without a mode the server picks the tools by the file's name.
function choices(get) {
  const result = {};
  if (get('mode')) result.mode = get('mode');
  result.app = get('app') || '';
  for (const key of ['gpuName', 'gpuVendorName', 'locale', 'catalogPath']) {
    result[key] = get(key) || null;
  }
  for (const key of ['gpuVendorId', 'managerVersion']) result[key] = number(get(key));
  for (const key of ['features', 'algos', 'env']) result[key] = get(key) || [];
  return result;
}

module.exports = { DEFINITION_FILES, documentSelector, isDefinitionFile, choices };
