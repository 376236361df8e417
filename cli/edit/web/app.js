// The page of "vqm edit": pickers for the host's situation, the parameter panel as a host's
// quality editor shows it, the presets, and the tools' checks of the values the user changes.
// Everything comes from the server's JSON API; the page keeps only the user's choices.
'use strict';

const VENDORS = [
  ['', 'as the machine reports it'],
  ['0', 'unknown (0)'],
  ['4318', 'NVIDIA (0x10DE)'],
  ['4098', 'AMD (0x1002)'],
  ['32902', 'Intel (0x8086)'],
  ['1452', 'Apple (0x05AC)'],
  ['4785', 'Mali (0x12B1)'],
  ['5274', 'Imagination (0x149A)'],
  ['7439', 'Amazon (0x1D0F)'],
  ['20803', 'Qualcomm (0x5143)'],
  ['65541', 'Mesa (0x10005)'],
];
const POLL_MS = 1000;

const state = {
  session: null,      // GET /api/session
  definitions: null,  // GET /api/definitions
  check: null,        // POST /api/check
  preset: null,       // the name of the chosen preset
  edits: {},          // parameter name -> the text the user set
  openGroups: {},     // group name -> open, where the user toggled it
  checkSequence: 0,
  loadSequence: 0,    // the newest loading of the definitions; an older one's answer is dropped
  choosing: false,    // a change of choices is on its way to the server
  chooseAgain: false, // the choices changed meanwhile: they are sent when it is done
  wanted: null,       // the choices of the last change
  pickersTyped: false,  // a picker was typed in since its last change: refilling waits
  typing: null,       // {name, value}: the text typed into a parameter's field, not yet changed
  polling: false,
  showHidden: false,  // hidden parameters shown greyed
  search: '',         // the panel shows the parameters whose name or display texts hold it
  warningsOf: new Map(),  // parameter name -> the messages of the check's warnings about it
};

const $ = (id) => document.getElementById(id);

function element(tag, attributes = {}, ...children) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) {
    if (value === false || value === null || value === undefined) continue;
    if (name === 'class')
      node.className = value;
    else if (name === 'text')
      node.textContent = value;
    else if (name.startsWith('on'))
      node.addEventListener(name.slice(2), value);
    else
      node.setAttribute(name, value === true ? '' : value);
  }
  for (const child of children) {
    if (child !== null && child !== undefined) node.append(child);
  }
  return node;
}

async function api(method, path, body) {
  const init = {method, headers: {}};
  if (body !== undefined) {
    init.headers['Content-Type'] = 'application/json';
    init.body = JSON.stringify(body);
  }
  const response = await fetch(path, init);
  const data = await response.json().catch(() => ({}));
  if (!response.ok) throw new Error(data.error || `HTTP ${response.status}`);
  return data;
}

function show(id, text) {
  const box = $(id);
  box.textContent = text || '';
  box.hidden = !text;
}

function time() {
  return new Date().toLocaleTimeString();
}

// Numbers in the record are written with the locale's decimal separator.
function parseNumber(text) {
  const separator = state.definitions ? state.definitions.decimalSeparator : '.';
  return Number(String(text).split(separator).join('.'));
}

function formatNumber(number, kind) {
  const separator = state.definitions ? state.definitions.decimalSeparator : '.';
  const text = kind === 'int' ? String(Math.round(number)) : String(Number(number.toPrecision(6)));
  return text.split('.').join(separator);
}

// ----- the situation ---------------------------------------------------------------------------

function splitNames(text) {
  return text.split(',').map((name) => name.trim()).filter((name) => name !== '');
}

function checkedNames(containerId) {
  return [...$(containerId).querySelectorAll('input:checked')].map((box) => box.value);
}

function readChoices() {
  const text = (id) => $(id).value.trim();
  const vendor = $('gpuVendorId').value;
  const version = text('managerVersion');
  return {
    mode: $('mode').value,
    app: text('app'),
    gpuName: text('gpuName') || null,
    gpuVendorId: vendor === '' ? null : Number(vendor),
    gpuVendorName: text('gpuVendorName') || null,
    features: [...new Set([...checkedNames('features'), ...splitNames($('otherFeatures').value)])],
    algos: [...new Set([...checkedNames('algos'), ...splitNames($('otherAlgos').value)])],
    env: $('env').value.split('\n').map((line) => line.trim()).filter((line) => line !== ''),
    managerVersion: version === '' ? null : Number(version),
    locale: text('locale') || null,
  };
}

function fillChecks(containerId, otherId, offered, chosen) {
  $(containerId)
      .replaceChildren(...offered.map(
          (name) => element(
              'label', {class: 'check'},
              element('input', {type: 'checkbox', value: name, checked: chosen.includes(name)}),
              ` ${name}`)));
  $(otherId).value = chosen.filter((name) => !offered.includes(name)).join(', ');
  if (offered.length === 0)
    $(containerId).append(element('span', {class: 'hint', text: 'none tested by the file'}));
}

function fillPickers() {
  // A change of the pickers waits to be sent, or the user is typing in one: they stay as the
  // user left them (the change that follows refills them).
  if (state.chooseAgain || state.pickersTyped) return;
  const choices = state.session.choices;
  const definitions = state.definitions || {};
  $('mode').replaceChildren(
      ...state.session.renderModes.map((mode) => element('option', {value: mode, text: mode})));
  $('mode').value = choices.mode;
  $('app').value = choices.app;
  $('applications')
      .replaceChildren(
          ...(definitions.applications || []).map((name) => element('option', {value: name})));
  $('gpuName').value = choices.gpuName || '';
  $('gpuVendorName').value = choices.gpuVendorName || '';
  const vendors = [...VENDORS];
  const given = choices.gpuVendorId === null ? '' : String(choices.gpuVendorId);
  if (!vendors.some(([value]) => value === given)) vendors.push([given, `given (${given})`]);
  $('gpuVendorId')
      .replaceChildren(...vendors.map(([value, label]) => element('option', {value, text: label})));
  $('gpuVendorId').value = given;
  fillChecks('features', 'otherFeatures', definitions.features || [], choices.features);
  fillChecks('algos', 'otherAlgos', definitions.algos || [], choices.algos);
  $('env').value = choices.env.join('\n');
  $('envHints')
      .replaceChildren(
          ...(definitions.envVars || []).map((name) => element('button', {
                                               type: 'button',
                                               class: 'chip',
                                               title: `Add ${name}=1`,
                                               text: `+ ${name}`,
                                               onclick: () => {
                                                 $('env').value =
                                                     `${$('env').value.trim()}\n${name}=1`.trim();
                                                 applyChoices();
                                               }
                                             })));
  $('managerVersion').value = choices.managerVersion === null ? '' : choices.managerVersion;
  $('locale').value = choices.locale || '';
  const gpu = definitions.gpu;
  $('identity').textContent = gpu ?
      `GPU sections are matched against the device "${gpu.name}" and ${
          gpu.vendor ? `the vendor "${gpu.vendor}"` : 'no vendor'}.` :
                       '';
  $('file').textContent = state.session.definitionFile || '';
}

// The page's names of what the server's messages call by option or key names.
const PAGE_WORDS = [
  [/^(--)?mode\b:?/, 'Render mode:'],
  [/^(--)?app\b:?/, 'Application override:'],
  [/^(--)?gpu-?[Nn]ame\b:?/, 'GPU name:'],
  [/^(--)?gpu-?[Vv]endor-?[Ii]d\b:?/, 'GPU vendor:'],
  [/^(--)?gpu-?[Vv]endor-?[Nn]ame\b:?/, 'GPU vendor name:'],
  [/^(--)?features?\b:?/, 'Features:'],
  [/^(--)?algos?\b:?/, 'Algorithms:'],
  [/^(--)?env\b:?/, 'Environment variables:'],
  [/^(--)?manager-?[Vv]ersion\b:?/, 'Quality manager version:'],
  [/^(--)?locale\b:?/, 'Locale:'],
  [/^--preset\b:?/, 'Preset:'],
  [/^--set\b:?/, 'Value:'],
];

function pageWords(message) {
  for (const [pattern, words] of PAGE_WORDS) {
    if (pattern.test(message)) return message.replace(pattern, words);
  }
  return message;
}

// Sends the choices, one change at a time: a change made while one is on its way is sent once
// that one is done, as the pickers stood when it was made (the pickers are not refilled
// meanwhile). Two changes in flight could be installed by the server in either order, and the
// older one's definitions shown over the newer one's.
async function applyChoices() {
  state.wanted = readChoices();
  state.pickersTyped = false;
  if (state.choosing) {
    state.chooseAgain = true;
    return;
  }
  state.choosing = true;
  try {
    do {
      state.chooseAgain = false;
      await sendChoices(state.wanted);
    } while (state.chooseAgain);
  } finally {
    state.choosing = false;
  }
}

async function sendChoices(choices) {
  try {
    state.session = await api('POST', '/api/session', choices);
    show('problem', '');
    await loadDefinitions('choices');
  } catch (error) {
    show('problem', `These choices cannot be used, the previous ones stay: ${pageWords(error.message)}`);
    fillPickers();
  }
}

// ----- definitions and checks ------------------------------------------------------------------

function parameterNames() {
  return new Set(state.definitions.parameters.filter((p) => p.kind !== 'group').map((p) => p.name));
}

// Loads the definitions of the current worker, keeping the preset and the changes that still
// exist there.
async function loadDefinitions(reason) {
  const sequence = ++state.loadSequence;
  if (state.session.error) {
    state.definitions = null;
    show('problem', `The tools cannot be initialised: ${state.session.error}`);
    fillPickers();
    clearReading();
    return;
  }
  let definitions;
  try {
    definitions = await api('GET', '/api/definitions');
  } catch (error) {
    if (sequence === state.loadSequence) {
      show('problem', `The definitions cannot be had: ${error.message}`);
    }
    return;
  }
  // A newer loading was started meanwhile (new choices, a changed file): its answer counts.
  if (sequence !== state.loadSequence) return;
  state.definitions = definitions;
  show('problem', '');
  const presetNames = definitions.presets.map((preset) => preset.name);
  const keptPreset = presetNames.includes(state.preset);
  if (!keptPreset) {
    state.preset = presetNames.includes('Default') ? 'Default' : (presetNames[0] || 'Custom');
  }
  const names = parameterNames();
  const dropped = Object.keys(state.edits).filter((name) => !names.has(name));
  for (const name of dropped) delete state.edits[name];
  fillPickers();
  renderPresets();
  renderWarnings();
  if (reason === 'file') {
    const kept = [keptPreset ? `preset ${state.preset} kept` : `preset now ${state.preset}`];
    if (dropped.length) kept.push(`changes of ${dropped.join(', ')} dropped`);
    show(
        'notice',
        `The definition file changed on disk: definitions reloaded at ${time()} (${
            kept.join('; ')}).`);
  }
  await runCheck();
}

// Takes everything of the last reading off the page.
function clearReading() {
  state.check = null;
  for (const id of ['panel', 'presets', 'ruleList', 'otherValues', 'lintList']) {
    $(id).replaceChildren();
  }
  $('viewerText').textContent = '';
  for (const id of ['rules', 'others', 'lint', 'warnings']) $(id).hidden = true;
}

function renderWarnings() {
  const definitions = state.definitions;
  const stop = definitions.readingStopped;
  const lines = [];
  if (stop) {
    const presets = definitions.presets.length;
    const parameters = definitions.parameters.filter((p) => p.kind !== 'group').length;
    lines.push(`The reading stopped at line ${stop.line}, column ${stop.column} (${
        stop.reason}): everything after ${stop.line}:${stop.column} was not read (${
        stop.elementsNotRead} elements). What was read left ${presets} presets and ${
        parameters} parameters.`);
  }
  const box = $('warnings');
  box.replaceChildren(...lines.map((text) => element('div', {text})));
  box.hidden = lines.length === 0;
  renderLint();
}

function renderLint() {
  const findings = state.definitions.lint || [];
  const items = findings.map(
      (f) => element(
          'li', {class: f.severity},
          element('span', {class: 'at', text: `line ${f.line}, column ${f.column}`}),
          ` ${f.severity}: ${f.message}`));
  if (state.definitions.lintOmitted) {
    items.push(element(
        'li', {text: `and ${state.definitions.lintOmitted} more: see "vqm lint" of the file`}));
  }
  $('lintList').replaceChildren(...items);
  $('lint').hidden = items.length === 0;
}

async function runCheck() {
  const sequence = ++state.checkSequence;
  try {
    const check = await api('POST', '/api/check', {preset: state.preset, values: state.edits});
    if (sequence !== state.checkSequence) return;
    state.check = check;
    state.warningsOf = new Map();
    for (const warning of check.warnings || []) {
      if (!state.warningsOf.has(warning.subject)) state.warningsOf.set(warning.subject, []);
      state.warningsOf.get(warning.subject).push(warning.message);
    }
    show('problem', '');
  } catch (error) {
    if (sequence !== state.checkSequence) return;
    show('problem', `The check failed: ${pageWords(error.message)}`);
    return;
  }
  renderPanel();
}

function setEdit(name, value) {
  state.edits[name] = value;
  runCheck();
}

function forgetEdit(name) {
  delete state.edits[name];
  runCheck();
}

// ----- presets ---------------------------------------------------------------------------------

function renderPresets() {
  $('presets').replaceChildren(...state.definitions.presets.map(
      (preset) => element(
          'li', {},
          element(
              'button', {
                type: 'button',
                class: 'preset',
                'aria-pressed': String(preset.name === state.preset),
                'data-preset': preset.name,
                onclick: () => {
                  state.preset = preset.name;
                  state.edits = {};
                  show('notice', '');
                  renderPresets();
                  runCheck();
                },
              },
              preset.name, element('small', {text: ` ${preset.id}`})))));
}

// ----- the panel -------------------------------------------------------------------------------

const STEP_NAMES = {
  preset: 'preset',
  set: 'your change',
  corrected: 'corrected',
  'store override': 'store override',
  'disabled value': 'disabled value',
  overrides: 'ApplyOverrides',
};

function stepText(step) {
  let name = STEP_NAMES[step.step] || step.step;
  if (step.step === 'forced') name = step.override ? `forced under ${step.override}` : 'forced';
  return `${name} ${step.value === '' ? '""' : step.value}`;
}

function ruleText(rule) {
  return rule.conditions.map((c) => `${c.param}${c.op}${c.value}`).join(';') || '(no condition)';
}

function checkedValues() {
  const values = new Map();
  for (const value of state.check ? state.check.values : []) values.set(value.name, value);
  return values;
}

// Where value lies on the track of a parameter's slider, in percent.
function trackPercent(parameter, value) {
  const {min, max} = parameter.range;
  return (100 * (Math.min(Math.max(value, min), max) - min)) / (max - min);
}

// The track of a slider shows the soft range as a band.
function softBand(input, parameter) {
  const soft = parameter.softRange;
  if (soft.min === 0 && soft.max === 0) return;
  input.style.setProperty('--soft-from', `${trackPercent(parameter, soft.min)}%`);
  input.style.setProperty('--soft-to', `${trackPercent(parameter, soft.max)}%`);
  input.classList.add('has-soft');
}

// Marks under the slider for the presets' values of a parameter merged with the presets.
function presetTicks(parameter) {
  const ticks = element('div', {class: 'ticks', 'aria-hidden': 'true'});
  for (const preset of state.definitions.presets) {
    const text = preset.values[parameter.name];
    if (text === undefined || Number.isNaN(parseNumber(text))) continue;
    const tick = element('span', {class: 'tick', title: `${preset.name}: ${text}`});
    tick.style.left = `${trackPercent(parameter, parseNumber(text))}%`;
    ticks.append(tick);
  }
  return ticks;
}

function numberControl(parameter, value, disabled) {
  const {name, kind} = parameter;
  const {min, max} = parameter.range;
  const number = element('input', {
    type: 'text',
    inputmode: 'decimal',
    class: 'number',
    value,
    disabled,
    'aria-label': `${name} value`,
    onchange: (event) => setEdit(name, event.target.value.trim()),
  });
  if (max <= min) return element('div', {class: 'control'}, number);
  const step = kind === 'int' ? 1 : 10 ** Math.floor(Math.log10((max - min) / 100));
  const slider = element('input', {
    type: 'range',
    min,
    max,
    step,
    value: value === '' ? min : parseNumber(value),
    disabled,
    'aria-label': name,
    oninput: (event) => {
      number.value = formatNumber(Number(event.target.value), kind);
    },
    onchange: (event) => setEdit(name, formatNumber(Number(event.target.value), kind)),
  });
  softBand(slider, parameter);
  const soft = parameter.softRange;
  const softText = `soft ${formatNumber(soft.min, kind)} to ${formatNumber(soft.max, kind)}`;
  const softLabel = soft.min || soft.max ? element('span', {class: 'soft', text: softText}) : null;
  const scale = element(
      'div', {class: 'scale'}, element('span', {text: formatNumber(min, kind)}), softLabel,
      element('span', {text: formatNumber(max, kind)}));
  const box = element(
      'div', {class: 'slider-box'}, slider,
      parameter.mergedWithPresets ? presetTicks(parameter) : null, scale);
  return element(
      'div', {class: 'control slider'}, element('div', {class: 'slider-row'}, box, number));
}

function control(parameter, value, disabled) {
  const {name, kind} = parameter;
  if (kind === 'bool') {
    return element(
        'div', {class: 'control'},
        element(
            'label', {class: 'switch'}, element('input', {
              type: 'checkbox',
              role: 'switch',
              'aria-label': name,
              disabled,
              checked: value.toLowerCase() === 'true',
              onchange: (event) => setEdit(name, event.target.checked ? 'true' : 'false'),
            }),
            element('span', {class: 'track', 'aria-hidden': 'true'})));
  }
  if (kind === 'int' || kind === 'real') return numberControl(parameter, value, disabled);
  if (kind === 'enum') {
    const options = parameter.values.map(
        (v) => element('option', {
          value: v.value,
          text: !v.text || v.text.includes(v.value) ? v.text || v.value : `${v.text} (${v.value})`
        }));
    if (!parameter.values.some((v) => v.value === value)) {
      options.unshift(element(
          'option',
          {value, text: value === '' ? '(no value)' : `${value} (not a value of the list)`}));
    }
    const select = element(
        'select',
        {'aria-label': name, disabled, onchange: (event) => setEdit(name, event.target.value)},
        ...options);
    select.value = value;
    return element('div', {class: 'control'}, select);
  }
  return element('div', {class: 'control'}, element('input', {
                   type: 'text',
                   value,
                   disabled,
                   'aria-label': name,
                   onchange: (event) => setEdit(name, event.target.value)
                 }));
}

// Where the element of a mark stands: "line 224: DisableParam Name="Shadows" (render mode VR),
// in GPUGroup GPUVendors="mesa" of line 223".
function markText(by) {
  let text = `line ${by.line}: ${by.element}`;
  if (by.renderMode) text += ` (render mode ${by.renderMode})`;
  if (by.section) text += `, in ${by.section.element} of line ${by.section.line}`;
  return text;
}

function markOf(parameter, kind) {
  const marks = state.definitions.marks || {};
  return marks[parameter.name] ? marks[parameter.name][kind] : undefined;
}

// Why a parameter is hidden, "" when it is not.
function hiddenReason(parameter, checked, hiddenGroups) {
  if (parameter.hidden) {
    const by = markOf(parameter, 'hiddenBy');
    return by ? `hidden by ${markText(by)}` : 'hidden by the tools';
  }
  if (checked && checked.rule && checked.rule.modifier === 'hide')
    return `hidden by rule ${ruleText(checked.rule)}`;
  if (parameter.group !== '' && hiddenGroups.has(parameter.group))
    return `hidden with its group ${parameter.group}`;
  return '';
}

function badges(parameter, checked, hidden) {
  const list = [];
  const badge = (text, kind, title) =>
      list.push(element('span', {class: `badge ${kind || ''}`, text, title}));
  if (hidden) badge(hidden, 'off', 'Hidden: a host\'s editor does not show it');
  if (parameter.disabled) {
    const by = markOf(parameter, 'disabledBy');
    const value = parameter.disabledValue ? `, value ${parameter.disabledValue}` : '';
    badge(
        `${by ? `disabled by ${markText(by)}` : 'disabled by the tools'}${value}`, 'off',
        'Disabled by the definitions; it takes its disabled value');
  }
  const corrected = checked ? checked.steps.filter((s) => s.step === 'corrected') : [];
  if (corrected.length) {
    const last = corrected[corrected.length - 1];
    badge(
        `corrected${last.was !== undefined ? ` (was ${last.was === '' ? '""' : last.was})` : ''}`,
        'warn', 'The value check replaced the value');
  }
  for (const message of state.warningsOf.get(parameter.name) || []) {
    badge(`kept, but ${message}`, 'warn', 'The value check kept the value as it is');
  }
  if (checked && checked.rule) {
    badge(
        `${checked.rule.modifier === 'hide' ? 'hidden' : 'disabled'} by ${ruleText(checked.rule)}`,
        'off', 'A rule of the definitions holds for the record');
  }
  if (parameter.override !== undefined)
    badge(
        `store override ${parameter.override}`, 'info',
        'The user overrides it in the settings store');
  if (parameter.link && parameter.link !== 'NoLink')
    badge(`link ${parameter.link}`, 'info', 'How the dynamic mode follows the static mode');
  if (parameter.mergedWithPresets)
    badge('merged with presets', 'info', 'The presets\' values are marked on the slider');
  if (checked && checked.acceptable === false)
    badge('not acceptable as it stood', 'warn', 'ApplyParamConditions answered false');
  if (parameter.name in state.edits) {
    list.push(element('button', {
      type: 'button',
      class: 'badge edited',
      title: 'Forget this change',
      text: 'changed ✕',
      onclick: () => forgetEdit(parameter.name)
    }));
  }
  return list;
}

function parameterRow(parameter, checked, hidden) {
  const ruled = checked && checked.rule && checked.rule.modifier !== 'hide';
  const disabled = parameter.disabled || Boolean(ruled) || Boolean(hidden);
  const value = parameter.disabled ? parameter.disabledValue : checked ? checked.value : '';
  const source = checked ? checked.steps.map(stepText).join(' › ') : 'no value in the record';
  return element(
      'div', {
        class: `param${disabled ? ' is-disabled' : ''}${hidden ? ' is-hidden' : ''}`,
        'data-param': parameter.name
      },
      element(
          'div', {class: 'label'}, element('span', {class: 'name', text: parameter.name}),
          element('span', {class: 'type', text: parameter.type}),
          ...badges(parameter, checked, hidden)),
      control(parameter, value, disabled), element('div', {class: 'source', text: source}));
}

function groupBox(name, expanded) {
  const open = name in state.openGroups ? state.openGroups[name] : expanded;
  const box = element(
      'details', {class: 'group', open, 'data-group': name}, element('summary', {text: name}));
  box.addEventListener('toggle', () => {
    state.openGroups[name] = box.open;
  });
  return box;
}

function renderRules(values) {
  const items = [];
  for (const value of values.values()) {
    if (!value.rule) continue;
    const effect = value.rule.modifier === 'hide' ? 'hidden' : 'disabled';
    items.push(element(
        'li', {}, element('strong', {text: value.name}), ` ${effect} by ${ruleText(value.rule)}`));
  }
  $('ruleList').replaceChildren(...items);
  $('rules').hidden = items.length === 0;
}

function renderOthers(values) {
  const rows = [...values.values()]
                   .filter((v) => !v.declared)
                   .map(
                       (v) => element(
                           'tr', {}, element('th', {text: v.name === '' ? '""' : v.name}),
                           element('td', {text: v.value}),
                           element('td', {text: v.steps.map(stepText).join(' › ')})));
  $('otherValues').replaceChildren(...rows);
  $('others').hidden = rows.length === 0;
}

function renderViewer() {
  const viewer = state.check.viewer;
  const quality = (q) => (q ? `value ${q.value}, level ${q.level}` : '(not set)');
  $('viewerText').textContent = [
    `static quality     ${quality(viewer.staticQuality)}`,
    `dynamic quality    ${quality(viewer.dynamicQuality)}`,
    `shadows            ${viewer.shadows.enabled ? 'on' : 'off'}, filtering ${
        viewer.shadows.filtering}, quality ${viewer.shadows.quality}`,
    `transparency mode  ${viewer.transparencyMode}`,
    `notifications      ${viewer.notifications.join(', ') || '(none)'}`,
    ...viewer.calls.map((call, i) => `${i ? '                   ' : 'calls              '}${call}`),
  ].join('\n');
}

// Rebuilds the panel, keeping the focus on the control it was on.
function renderPanel() {
  const focused = document.activeElement && document.activeElement.closest('[data-param]');
  const focusName = focused ? focused.dataset.param : null;
  // The control of the row that has the focus (a slider's row has two): the same one gets it back.
  const focusLabel = focused ? document.activeElement.getAttribute('aria-label') : null;
  const values = checkedValues();
  const parameters = state.definitions.parameters;
  const hiddenGroups =
      new Set(parameters.filter((p) => p.kind === 'group' && p.hidden).map((p) => p.name));
  const groups = new Map();
  const panel = element('div', {class: 'groups'});
  const groupOf = (name, expanded) => {
    if (!groups.has(name)) {
      groups.set(name, groupBox(name, expanded));
      panel.append(groups.get(name));
    }
    return groups.get(name);
  };
  for (const parameter of parameters) {
    if (parameter.kind === 'group') {
      if (!parameter.hidden || state.showHidden) groupOf(parameter.name, parameter.expanded);
      continue;
    }
    const checked = values.get(parameter.name);
    const hidden = hiddenReason(parameter, checked, hiddenGroups);
    if ((hidden && !state.showHidden) || !matchesSearch(parameter)) continue;
    const row = parameterRow(parameter, checked, hidden);
    (parameter.group === '' ? panel : groupOf(parameter.group, false)).append(row);
  }
  // While searching, the groups without a match are left out and the others are open.
  if (state.search) {
    for (const box of groups.values()) {
      if (!box.querySelector('[data-param]')) box.remove();
      else box.open = true;
    }
  }
  $('panel').replaceChildren(panel);
  renderRules(values);
  renderOthers(values);
  renderViewer();
  if (focusName) {
    const row = $('panel').querySelector(`[data-param="${CSS.escape(focusName)}"]`);
    const same = row && focusLabel ?
        row.querySelector(`[aria-label="${CSS.escape(focusLabel)}"]`) : null;
    const target = same || (row && row.querySelector('input, select'));
    if (target) target.focus();
    // What the user is typing there and has not changed yet stays, not the answer's value.
    const typed = state.typing && state.typing.name === focusName ? state.typing : null;
    const field = typed && $('panel').querySelector(
        `[data-param="${CSS.escape(focusName)}"] input[type="text"]`);
    if (field) field.value = typed.value;
  }
}

function matchesSearch(parameter) {
  const query = state.search.toLowerCase();
  if (!query) return true;
  const texts = [parameter.name, ...(parameter.values || []).map((v) => v.text || '')];
  return texts.some((text) => text.toLowerCase().includes(query));
}

// ----- copying the values back into the file ---------------------------------------------------

// The current values of the parameters of the render mode, numbers written with "." as the file
// writes them.
function currentValues() {
  const kinds = new Map(state.definitions.parameters.map((p) => [p.name, p.kind]));
  const separator = state.definitions.decimalSeparator;
  const values = [];
  for (const value of state.check ? state.check.values : []) {
    const kind = kinds.get(value.name);
    if (!value.declared || kind === 'group') continue;
    const text = kind === 'int' || kind === 'real' ? value.value.split(separator).join('.') :
                                                     value.value;
    values.push([value.name, text]);
  }
  return values;
}

function xmlAttribute(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/"/g, '&quot;');
}

function presetDefText() {
  const attributes =
      currentValues().map(([name, value]) => `\n           ${name}="${xmlAttribute(value)}"`);
  return `<PresetDef Name="${xmlAttribute(state.preset)}"${attributes.join('')}/>`;
}

function settingsText() {
  const custom = Object.fromEntries(currentValues());
  return `"custom": ${JSON.stringify(custom, null, 2)}`;
}

async function copy(text, what) {
  $('copyText').value = text;
  $('copied').hidden = false;
  try {
    await navigator.clipboard.writeText(text);
    $('copyNote').textContent = `Copied as ${what}.`;
  } catch {
    $('copyNote').textContent = `${what} below; the browser did not let the page copy it.`;
  }
}

// ----- start and reload ------------------------------------------------------------------------

async function poll() {
  if (state.polling) return;
  state.polling = true;
  try {
    const session = await api('GET', '/api/session');
    const first = !state.session;
    // A session older than the one the page holds is an answer overtaken by a change of choices.
    if (first || session.generation > state.session.generation) {
      state.session = session;
      await loadDefinitions(first ? 'start' : session.reason);
    }
  } catch (error) {
    show('problem', `The server cannot be reached: ${error.message}`);
  } finally {
    state.polling = false;
  }
}

function start() {
  $('pickers').addEventListener('change', (event) => {
    if (event.target.closest('#pickers')) applyChoices();
  });
  $('pickers').addEventListener('submit', (event) => event.preventDefault());
  $('pickers').addEventListener('input', () => {
    state.pickersTyped = true;
  });
  $('pickers').addEventListener('focusout', () => {
    state.pickersTyped = false;
  });
  // The panel is made anew by every answer of a check: what is typed into a field is kept
  // until its change.
  $('panel').addEventListener('input', (event) => {
    const row = event.target.closest('[data-param]');
    if (row && event.target.type === 'text') {
      state.typing = {name: row.dataset.param, value: event.target.value};
    }
  });
  $('panel').addEventListener('change', () => {
    state.typing = null;
  });
  $('forget').addEventListener('click', () => {
    state.edits = {};
    runCheck();
  });
  $('showHidden').addEventListener('change', (event) => {
    state.showHidden = event.target.checked;
    if (state.definitions) renderPanel();
  });
  $('search').addEventListener('input', (event) => {
    state.search = event.target.value.trim();
    if (state.definitions && state.check) renderPanel();
  });
  $('copyPresetDef').addEventListener('click', () => copy(presetDefText(), 'PresetDef'));
  $('copySettings').addEventListener('click', () => copy(settingsText(), 'settings'));
  $('togglePickers').addEventListener('click', () => {
    const open = document.body.classList.toggle('side-open');
    $('togglePickers').setAttribute('aria-expanded', String(open));
  });
  poll();
  setInterval(poll, POLL_MS);
}

start();
