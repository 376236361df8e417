// Which documents are definition files, and the situation that the extension's settings give
// "vqm lsp". No VS Code API here, so that node tests it alone (test/definitionFiles.test.js).
'use strict';

// The file names that the render modes read.
const NAMES = ['VisQualityPresetDefinition.xml', 'VisQualityGIPresetDefinition.xml'];
// The document elements of the format.
const ROOTS = ['VisQualityPresetDefinition', 'VisQualityGIPresetDefinition', 'QualityDefinitions'];

// Whether the document at fileName with text is a definition file: by its name, or by the name
// of its document element (looked for in its first 64 KiB, after the declaration and comments).
function isDefinition(fileName, text) {
  const base = fileName.split(/[\\/]/).pop();
  if (NAMES.includes(base)) return true;
  const head = text
    .slice(0, 65536)
    .replace(/<\?[\s\S]*?\?>/g, '')
    .replace(/<!--[\s\S]*?-->/g, '')
    .replace(/<!DOCTYPE[^>]*>/gi, '');
  const root = /<([\w.:-]+)/.exec(head);
  return root !== null && ROOTS.includes(root[1].replace(/^.*:/, ''));
}

// The choices of "vqm lsp" (its initializationOptions and configuration) from the settings:
// get(key) answers the value of "vqm.KEY". An empty render mode is left out (by file name).
function choices(get) {
  const result = {};
  const mode = get('mode');
  if (mode) result.mode = mode;
  result.app = get('app') || '';
  for (const key of ['gpuName', 'gpuVendorId', 'gpuVendorName', 'managerVersion', 'locale',
                     'catalogPath']) {
    const value = get(key);
    result[key] = value === undefined || value === '' ? null : value;
  }
  for (const key of ['features', 'algos', 'env']) result[key] = get(key) || [];
  return result;
}

module.exports = { NAMES, ROOTS, isDefinition, choices };
