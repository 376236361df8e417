// The browser test of "vqm edit": starts the tool on a copy of the example definitions, opens
// its page in a headless chromium, picks a preset, switches off a parameter on which a disabling
// rule depends, sees the dependent parameter grey out, edits the definition file and sees the
// page reload the definitions with the choices kept.
//
// Usage: node edit.test.mjs PATH-OF-VQM
// The chromium on PATH is used, or the one that VQM_CHROMIUM names; no browser is downloaded.
// With VQM_EDIT_SCREENSHOT=FILE, a picture of the page is written to FILE.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {accessSync, constants, copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {delimiter, dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../../../..');
const DEFINITION = 'VisQualityPresetDefinition.xml';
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

// A picture of the page for the README: the groups above the shadows folded away.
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
  copyFileSync(join(root, 'examples', DEFINITION), definitionFile);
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
