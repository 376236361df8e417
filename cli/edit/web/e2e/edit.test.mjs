// The browser test of "vqm edit": starts the tool on a copy of the example definitions, opens
// its page in a headless chromium, picks a preset, switches off a parameter on which a disabling
// rule depends, sees the dependent parameter grey out, edits the definition file and sees the
// page reload the definitions with the choices kept. Then it checks what the page explains: why
// each parameter is disabled or hidden, the file's lint findings, corrected and doubtful values,
// the banner of a reading that stopped, the page of a missing file, refusals in the page's words,
// the search and the copies of the values.
//
// Usage: node edit.test.mjs PATH-OF-VQM
// The chromium on PATH is used, or the one that VQM_CHROMIUM names; no browser is downloaded.
// With VQM_EDIT_SCREENSHOT=FILE, a picture of the page is written to FILE.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {accessSync, constants, mkdtempSync, readFileSync, renameSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {delimiter, dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../../../..');
const DEFINITION = 'VisQualityPresetDefinition.xml';
// One element that names no parameter, put into the copy of the examples for a lint finding.
const DLSS_RULE = '<DisableParam Name="DLSSMode" MandatoryFeature="!DLSS"/>';
const LINT_ERROR = '<HideParam Name="NoSuchParam"/>';
const TIMEOUT_MS = 30000;

function findOnPath(name) {
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    try {
      accessSync(join(dir, name), constants.X_OK);
      return join(dir, name);
    } catch {
      // not in this directory
    }
  }
  return null;
}

// Starts vqm edit and resolves with the process and the address it prints.
function startEditor(vqm, graphicPath) {
  const args = [
    'edit', '--graphic-path', graphicPath, '--catalog-path', join(root, 'examples', 'catalogs'),
    '--gpu-name', 'Test Device', '--gpu-vendor-id', '0', '--port', '0'
  ];
  const env = {PATH: process.env.PATH, LC_ALL: 'C'};
  for (const name of ['LD_LIBRARY_PATH', 'ASAN_OPTIONS', 'UBSAN_OPTIONS']) {
    if (process.env[name]) env[name] = process.env[name];
  }
  const editor = spawn(vqm, args, {env, stdio: ['ignore', 'pipe', 'inherit']});
  return new Promise((resolvePromise, reject) => {
    let output = '';
    const timer =
        setTimeout(() => reject(new Error(`vqm edit printed no address: ${output}`)), TIMEOUT_MS);
    editor.on('exit', (code) => reject(new Error(`vqm edit ended with status ${code}: ${output}`)));
    editor.stdout.on('data', (data) => {
      output += data;
      const match = output.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (match) {
        clearTimeout(timer);
        resolvePromise({editor, url: match[0]});
      }
    });
  });
}

function stopEditor(editor) {
  return new Promise((resolvePromise) => {
    if (editor.exitCode !== null) {
      resolvePromise(editor.exitCode);
      return;
    }
    editor.removeAllListeners('exit');
    editor.on('exit', (code) => resolvePromise(code));
    editor.kill('SIGTERM');
  });
}

const row = (page, name) => page.locator(`[data-param="${name}"]`);

async function run(page, url, definitionFile) {
  await page.goto(url);
  const high = page.getByRole('button', {name: /^High\b/});
  await high.click();
  await page.waitForFunction(
      () =>
          document.querySelector('[data-preset="High"]')?.getAttribute('aria-pressed') === 'true');

  // The group is not expanded in the definitions; a user opens it.
  await page.locator('[data-group="ShadowSettings"] > summary').click();
  const shadows = row(page, 'Shadows').getByRole('switch', {name: 'Shadows'});
  await shadows.waitFor();
  assert.equal(await shadows.isChecked(), true, 'High switches shadows on');
  const filtering = row(page, 'ShadowFiltering').getByRole('combobox', {name: 'ShadowFiltering'});
  assert.equal(await filtering.isDisabled(), false, 'ShadowFiltering starts enabled');

  await shadows.click();
  await page.locator('[data-param="ShadowFiltering"].is-disabled').waitFor({timeout: TIMEOUT_MS});
  assert.equal(await filtering.isDisabled(), true, 'ShadowFiltering greys out');
  assert.match(
      await page.locator('#ruleList').innerText(), /ShadowFiltering disabled by Shadows=false/);
  assert.match(await row(page, 'Shadows').locator('.source').innerText(), /your change false/);

  const text = readFileSync(definitionFile, 'utf8');
  const anchor = '<Param Name="MotionBlur" Type="Bool"/>';
  assert.ok(text.includes(anchor), 'the example defines MotionBlur');
  writeFileSync(
      definitionFile, text.replace(anchor, `${anchor}\n    <Param Name="Vignette" Type="Bool"/>`));

  await row(page, 'Vignette').waitFor({state: 'attached', timeout: TIMEOUT_MS});
  assert.match(
      await page.locator('#notice').innerText(),
      /definition file changed on disk: definitions reloaded/);
  assert.equal(
      await page.locator('[data-preset="High"]').getAttribute('aria-pressed'), 'true',
      'the preset is kept');
  assert.equal(await shadows.isChecked(), false, 'the change of Shadows is kept');
  assert.equal(await filtering.isDisabled(), true, 'ShadowFiltering stays greyed out');
}

// Waits until the text of locator matches pattern.
async function waitForText(locator, pattern) {
  const deadline = Date.now() + TIMEOUT_MS;
  let text = '';
  while (Date.now() < deadline) {
    text = (await locator.count()) ? await locator.innerText() : '';
    if (pattern.test(text)) return text;
    await new Promise((done) => setTimeout(done, 100));
  }
  assert.match(text, pattern);
  return text;
}

// Types value into the field of locator and changes it, as a user does. The panel is made anew by
// each answer of a check: a fill that lands on a field taken off the page meanwhile is typed
// again into the field that stands there now, and a change that reached a field made anew with
// another value (which a user would have seen before changing it) is made again with the value.
async function typeAndChange(locator, value) {
  for (let changes = 0; changes < 10; ++changes) {
    for (let tries = 0; tries < 10 && (await locator.inputValue()) !== value; ++tries) {
      await locator.fill(value);
    }
    const changed = await locator.evaluate((field, typed) => {
      const had = field.value === typed;
      field.dispatchEvent(new Event('change', {bubbles: true}));
      return had;
    }, value);
    if (changed) return;
  }
}

// Chooses a situation in the pickers and waits for the panel of the new worker.
async function choose(page, id, value) {
  const picker = page.locator(`#${id}`);
  const generation = await page.evaluate(() => fetch('/api/session').then((r) => r.json()))
                         .then((session) => session.generation);
  if ((await picker.evaluate((node) => node.tagName)) === 'SELECT') {
    await picker.selectOption(value);
  } else {
    await typeAndChange(picker, value);
  }
  await page.waitForFunction(
      (before) => fetch('/api/session').then((r) => r.json()).then((s) => s.generation > before),
      generation);
}

async function openGroup(page, name) {
  const group = page.locator(`[data-group="${name}"]`);
  if (!(await group.evaluate((node) => node.open))) await group.locator('> summary').click();
}

async function explanations(page, definitionFile) {
  // Disabled by an element, by a GPUGroup section, by a render-mode restriction.
  await openGroup(page, 'AntiAliasing');
  const dlss = await waitForText(
      row(page, 'DLSSMode').locator('.label'),
      /disabled by line \d+: DisableParam Name="DLSSMode", value None/);
  // The element that names no parameter stands on the next line.
  const lintLine = Number(dlss.match(/line (\d+)/)[1]) + 1;
  await choose(page, 'gpuVendorId', '65541');
  await choose(page, 'gpuName', 'llvmpipe');
  await openGroup(page, 'ShadowSettings');
  await waitForText(
      row(page, 'Shadows').locator('.label'),
      /disabled by line \d+: DisableParam Name="Shadows", in GPUGroup GPUs="mesa,llvmpipe,softpipe" GPUVendors="mesa" of line \d+, value false/);
  await choose(page, 'gpuVendorId', '0');
  await choose(page, 'gpuName', 'Test Device');
  await choose(page, 'mode', 'vr');
  await waitForText(
      row(page, 'RenderScale').locator('.label'),
      /disabled by line \d+: DisableParam Name="RenderScale" \(render mode VR\)/);
  assert.equal(await page.locator('.badge').evaluateAll(
                   (badges) => badges.filter((b) => /^disabled: ?$/.test(b.textContent)).length),
               0, 'no empty badge');

  // Hidden ones, greyed with what hides them, only with the switch.
  assert.equal(await row(page, 'DepthOfField').count(), 0, 'hidden parameters are left out');
  await page.locator('#showHidden').check();
  await openGroup(page, 'Effects');
  await waitForText(
      row(page, 'DepthOfField').locator('.label'),
      /hidden by line \d+: HideParam Name="DepthOfField" \(render mode VR\)/);
  assert.equal(await row(page, 'DepthOfField').getByRole('switch').isDisabled(), true);
  await choose(page, 'mode', 'static');
  await page.locator('[data-preset="High"]').click();
  await waitForText(row(page, 'FXAAQuality').locator('.label'), /hidden by rule AAMode!=FXAA/);
  await page.locator('#showHidden').uncheck();
  await row(page, 'FXAAQuality').waitFor({state: 'detached'});

  // The lint findings of the file.
  await waitForText(
      page.locator('#lint'),
      new RegExp(`line ${lintLine}, column 3 error: HideParam Name="NoSuchParam": "Name" "NoSuchParam" names no parameter`));

  // Corrected values, and values kept that are probably not meant.
  await openGroup(page, 'LevelOfDetail');
  const cull = row(page, 'CullMinPixelSize').getByRole('textbox');
  await typeAndChange(cull, '40');
  await waitForText(row(page, 'CullMinPixelSize').locator('.label'), /corrected \(was 40\)/);
  const lod = row(page, 'LODQuality').getByRole('textbox');
  await typeAndChange(lod, '5');
  await waitForText(
      row(page, 'LODQuality').locator('.label'),
      /kept, but "5" is outside the range 0\.1-2; the value check keeps it/);

  // The search by name and by display text.
  await page.locator('#search').fill('contact');
  await row(page, 'Shadows').waitFor({state: 'detached'});
  assert.equal(await row(page, 'ShadowFiltering').count(), 1, 'found by its display text');
  await page.locator('#search').fill('shadow');
  await row(page, 'Shadows').waitFor();
  assert.equal(await row(page, 'AAFactor').count(), 0, 'other parameters are left out');
  await page.locator('#search').fill('');
  await row(page, 'AAFactor').waitFor();

  // The values copied back into the file's words.
  await page.locator('#copyPresetDef').click();
  const presetDef = await page.locator('#copyText').inputValue();
  assert.match(presetDef, /^<PresetDef Name="High"/);
  assert.match(presetDef, /LODQuality="5"/);
  assert.match(presetDef, /CullMinPixelSize="32"/);
  await page.locator('#copySettings').click();
  const custom = JSON.parse((await page.locator('#copyText').inputValue()).replace(/^"custom": /, ''));
  assert.equal(custom.LODQuality, '5');

  // Refusals in the page's words.
  await page.locator('#locale').fill('xx_XX.NOWHERE');
  await page.locator('#locale').dispatchEvent('change');
  const refusal = await waitForText(page.locator('#problem'), /cannot be used/);
  assert.match(refusal, /Locale: /);
  assert.doesNotMatch(refusal, /--|locale:/);
  await page.locator('#locale').fill('');
  await page.locator('#locale').dispatchEvent('change');

  // A reading stopped by an XML error, then a missing file.
  const text = readFileSync(definitionFile, 'utf8');
  writeFileSync(definitionFile, text.replace(LINT_ERROR, '<HideParam Name="Oops" <broken/>'));
  await waitForText(
      page.locator('#warnings'),
      new RegExp(`everything after ${lintLine}:\\d+ was not read \\(\\d+ elements\\)\\. What was read left \\d+ presets and \\d+ parameters\\.`));
  renameSync(definitionFile, `${definitionFile}.away`);
  await waitForText(page.locator('#problem'), /not found on the graphic path/);
  // A check may fail on the missing file before the session says so: the page clears its
  // reading when the session does.
  await page.locator('#panel [data-param]').first().waitFor({state: 'detached'});
  assert.equal(await page.locator('#panel [data-param]').count(), 0, 'the panel is cleared');
  assert.equal(await page.locator('#rules').isHidden(), true, 'the rules are cleared');
  assert.equal(await page.locator('#warnings').isHidden(), true, 'the banner is cleared');
  writeFileSync(definitionFile, text);
  await row(page, 'AAFactor').waitFor({state: 'attached'});
}

// A picture of the page for the documentation (docs/editors.md): the groups above the shadows folded away.
async function picture(page, file) {
  for (const group of ['AntiAliasing', 'Transparency']) {
    await page.locator(`[data-group="${group}"] > summary`).click();
  }
  await page.evaluate(() => window.scrollTo(0, 0));
  await page.screenshot({path: file});
}

// In a narrow window the page is one column without sideways scrolling, the situation folded.
async function checkNarrow(page) {
  await page.setViewportSize({width: 400, height: 800});
  const widths =
      await page.evaluate(() => [document.documentElement.scrollWidth, window.innerWidth]);
  assert.ok(widths[0] <= widths[1], `no sideways scrolling at 400 pixels: ${widths}`);
  assert.equal(await page.locator('#mode').isVisible(), false, 'the situation is folded');
  await page.locator('#togglePickers').click();
  await page.locator('#mode').waitFor();
}

async function main() {
  const vqm = process.argv[2];
  assert.ok(vqm, 'usage: node edit.test.mjs PATH-OF-VQM');
  const executablePath = process.env.VQM_CHROMIUM || findOnPath('chromium');
  assert.ok(executablePath, 'no chromium on PATH (or set VQM_CHROMIUM)');
  const dir = mkdtempSync(join(tmpdir(), 'vqm-edit-e2e-'));
  const definitionFile = join(dir, DEFINITION);
  const example = readFileSync(join(root, 'examples', DEFINITION), 'utf8');
  assert.ok(example.includes(DLSS_RULE), 'the example disables DLSSMode without DLSS');
  writeFileSync(definitionFile, example.replace(DLSS_RULE, `${DLSS_RULE}\n  ${LINT_ERROR}`));
  const {editor, url} = await startEditor(vqm, dir);
  const browser = await chromium.launch({
    executablePath,
    headless: true,
    args: [
      '--disable-gpu', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--no-first-run'
    ],
  });
  let failure = null;
  try {
    const page = await browser.newPage({viewport: {width: 1280, height: 900}});
    page.setDefaultTimeout(TIMEOUT_MS);
    await run(page, url, definitionFile);
    if (process.env.VQM_EDIT_SCREENSHOT) await picture(page, process.env.VQM_EDIT_SCREENSHOT);
    await explanations(page, definitionFile);
    await checkNarrow(page);
  } catch (error) {
    failure = error;
  } finally {
    await browser.close();
    const status = await stopEditor(editor);
    rmSync(dir, {recursive: true, force: true});
    if (!failure && status !== 0) failure = new Error(`vqm edit ended with status ${status}`);
  }
  if (failure) throw failure;
  console.log('vqm edit browser test: passed');
}

main().catch((error) => {
  console.error(`vqm edit browser test: ${error.stack || error}`);
  process.exit(1);
});
