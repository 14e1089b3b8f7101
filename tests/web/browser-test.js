// The browser build in headless Chromium (Debian's, driven by playwright-core),
// as a phone shows it: 844 x 390 CSS pixels, touch, device pixel ratio 3.
//   node browser-test.js play WEB_DIR OUT_DIR
//     the start screen draws; taps reach the character select, the menu, the
//     stage select and a battle; two fingers at once move the hero and
//     attack; a hidden page pauses; a won stage's gold and stars are still
//     there after a reload; the console shows no error. Screenshots in OUT_DIR.
//   node browser-test.js bot WEB_DIR OUT_DIR SIM "ZONE STAGE HERO SEED"...
//     ?bot=1 plays each battle; its summary line is the simulator's.
// Exit status 0 when every check passes, 1 at the first that fails, 77 when
// Chromium or the built page is missing (the test is then skipped).
"use strict";
const fs = require("fs");
const path = require("path");
const { execFileSync } = require("child_process");

const chromiumPath = process.env.VELLMOOR_CHROMIUM || "/usr/bin/chromium";
const [mode, webDir, outDir] = process.argv.slice(2);

function skip(why) {
  console.log(`browser-test: skipped: ${why}`);
  process.exit(77);
}
function fail(why) {
  console.error(`browser-test: FAILED: ${why}`);
  process.exitCode = 1;
  throw new Error(why);
}
function check(condition, what) {
  if (!condition) fail(what);
  console.log(`browser-test: ok: ${what}`);
}

if (!fs.existsSync(chromiumPath)) skip(`no Chromium at ${chromiumPath}`);
if (!webDir || !fs.existsSync(path.join(webDir, "vellmoor.wasm"))) skip(`no browser build in ${webDir}`);
let playwright;
try {
  playwright = require(path.join(__dirname, "../../node_modules/playwright-core"));
} catch (e) {
  skip("playwright-core is not installed (npm ci --ignore-scripts)");
}
const { serve } = require("./static-server.js");
fs.mkdirSync(outDir, { recursive: true });

async function launch() {
  const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio",
                "--autoplay-policy=no-user-gesture-required"];
  // Chromium's sandbox cannot start as root.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return playwright.chromium.launch({ executablePath: chromiumPath, args, headless: true });
}

// A page of the game with its console watched.
async function openPage(context, url, errors) {
  const page = await context.newPage();
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  page.on("pageerror", (error) => errors.push(String(error && error.message || error)));
  const begun = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.vellmoorStartMs, null, { timeout: 60000 });
  const startMs = Date.now() - begun;
  return { page, startMs };
}

const probe = (page) => page.evaluate(() => JSON.parse(Module.ccall("vellmoor_probe", "string")));
const find = (page, name) =>
  page.evaluate((n) => JSON.parse(Module.ccall("vellmoor_find", "string", ["string"], [n])), name);

async function waitFor(page, name, seconds = 30) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const at = await find(page, name);
    if (at.found) return at;
    if (Date.now() > until) fail(`${name} did not show within ${seconds} s`);
    await page.waitForTimeout(100);
  }
}

async function waitForProbe(page, test, what, seconds = 30) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const p = await probe(page);
    if (test(p)) return p;
    if (Date.now() > until) fail(`${what} (last probe ${JSON.stringify(p)})`);
    await page.waitForTimeout(100);
  }
}

async function tap(page, name, seconds) {
  const at = await waitFor(page, name, seconds);
  await page.touchscreen.tap(at.x, at.y);
  await page.waitForTimeout(150);
}

async function shot(page, name) {
  await page.screenshot({ path: path.join(outDir, name) });
}

// How much of the canvas is drawn: the share of sampled pixels that are not
// black, and the number of distinct colours among them.
async function drawnShare(page) {
  return page.evaluate(() => {
    const source = document.getElementById("canvas");
    const copy = document.createElement("canvas");
    copy.width = 160;
    copy.height = 90;
    const c = copy.getContext("2d");
    c.drawImage(source, 0, 0, copy.width, copy.height);
    const data = c.getImageData(0, 0, copy.width, copy.height).data;
    let lit = 0;
    const colours = new Set();
    for (let i = 0; i < data.length; i += 4) {
      if (data[i] + data[i + 1] + data[i + 2] > 30) lit++;
      colours.add((data[i] >> 4) * 256 + (data[i + 1] >> 4) * 16 + (data[i + 2] >> 4));
    }
    return { lit: lit / (data.length / 4), colours: colours.size };
  });
}

async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

async function play(browser, base) {
  const context = await browser.newContext({
    viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true
  });
  const errors = [];
  const { page, startMs } = await openPage(context, `${base}?debug-keys=1`, errors);
  console.log(`browser-test: the page started in ${startMs} ms`);

  // The start screen, and how long after the page's load it drew.
  await waitFor(page, "start", 30);
  const shownMs = await page.evaluate(() => performance.now());
  console.log(`browser-test: the start screen drew ${shownMs.toFixed(0)} ms after the page's load began`);
  await page.waitForTimeout(500);
  const start = await drawnShare(page);
  await shot(page, "web-start.png");
  check(start.lit > 0.5 && start.colours > 40, `the start screen draws (${(start.lit * 100).toFixed(0)}% lit, ${start.colours} colours)`);
  const canvasSize = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  check(canvasSize[0] === 844 * 3 && canvasSize[1] === 390 * 3, `the canvas is drawn at the device pixel ratio (${canvasSize})`);

  // Character select, the tutorial offer declined, the menu.
  await tap(page, "start", 30);
  await tap(page, "selectButton", 30);
  await shot(page, "web-character-select.png");
  await tap(page, "noButton", 30);
  await waitFor(page, "playButton", 30);
  await waitForProbe(page, (p) => p.top === "Main", "the menu is the top screen");
  await page.waitForTimeout(300);
  await shot(page, "web-menu.png");
  check(true, "taps reach the character select and the menu");

  // The stage select and a battle.
  await tap(page, "playButton", 30);
  await waitFor(page, "stage-0", 30);
  await shot(page, "web-stage-select.png");
  await tap(page, "stage-0/stageButton", 30);
  await tap(page, "Reward/playButton", 30);
  await waitFor(page, "btn-pause", 60);
  const entered = await waitForProbe(page, (p) => p.top === "Game" && p.hero, "the battle is the top screen");
  await page.waitForTimeout(1500);
  await shot(page, "web-battle.png");
  check(true, "taps reach the stage select and a battle");

  // Two fingers at once: the move pad held to the right and the attack button.
  const pad = await waitFor(page, "analogButton", 10);
  const attack = await waitFor(page, "attackButton", 10);
  const before = await probe(page);
  const cdp = await context.newCDPSession(page);
  const padPoint = { x: pad.x, y: pad.y, id: 1 };
  const attackPoint = { x: attack.x, y: attack.y, id: 2 };
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [padPoint] });
  await page.waitForTimeout(50);
  const held = { x: pad.x + 45, y: pad.y, id: 1 };
  await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [held] });
  // The attack finger goes down while the pad finger stays; a page that
  // misses the press (the browser may fold a touch into the frame before)
  // gets the finger lifted and put down again, at most three times.
  const states = new Set();
  let moved = before.hero.x;
  const attackStates = () => [...states].some((s) => /Attack|Charge/.test(s));
  for (let press = 0; press < 3 && !attackStates(); press++) {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [held, attackPoint] });
    for (let i = 0; i < 25; i++) {
      await page.waitForTimeout(40);
      const p = await probe(page);
      if (p.hero) {
        states.add(p.hero.state);
        moved = p.hero.x;
      }
    }
    if (!attackStates()) {
      await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [held] });
      await page.waitForTimeout(100);
    }
  }
  await shot(page, "web-two-fingers.png");
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  // The attack button held past its charge time turns the attack into a
  // charge, and a loaded page may step past the first swing between two
  // probes: either state shows the second finger reached the attack.
  const attacked = [...states].some((s) => /Attack|Charge/.test(s));
  check(Math.abs(moved - before.hero.x) > 5 && attacked,
        `two fingers move the hero (x ${before.hero.x} -> ${moved}) and attack (states ${[...states].join(", ")})`);

  // A hidden page pauses the game; shown again, it goes on.
  await setHidden(page, true);
  await page.waitForTimeout(200);
  const hiddenA = await probe(page);
  await page.waitForTimeout(600);
  const hiddenB = await probe(page);
  check(!hiddenA.running && hiddenA.frames === hiddenB.frames, `a hidden page pauses (frames ${hiddenA.frames} -> ${hiddenB.frames})`);
  await setHidden(page, false);
  await waitForProbe(page, (p) => p.running && p.frames > hiddenB.frames, "the shown page goes on");

  // A win (the test's Space key), then the result stores the stage's gold and stars.
  await page.keyboard.press("Space");
  await waitFor(page, "Result", 60);
  const won = await waitForProbe(page, (p) => p.stars > 0 && p.gold > entered.gold, "the win pays gold and stars", 60);
  await page.waitForTimeout(300);
  await shot(page, "web-result.png");
  // Every commit has reached IndexedDB.
  await page.waitForFunction(() => Module.vellmoorPersistCount > 0 && Module.vellmoorPersisted > 0, null, { timeout: 20000 });
  await page.waitForTimeout(1000);
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.vellmoorStartMs, null, { timeout: 60000 });
  // Back to the menu, where the hero's stored progress is read.
  await tap(page, "start", 30);
  await tap(page, "selectButton", 30);
  await waitFor(page, "playButton", 30);
  const back = await probe(page);
  await page.waitForTimeout(300);
  await shot(page, "web-after-reload.png");
  check(back.gold === won.gold && back.stars === won.stars,
        `a reload keeps the gold (${won.gold} -> ${back.gold}) and the stars (${won.stars} -> ${back.stars})`);

  check(errors.length === 0, `the console shows no error${errors.length ? ": " + errors.join(" | ") : ""}`);
  await context.close();

  // A browser that refuses to store (no IndexedDB, as some private modes):
  // said once on screen, and the game plays on.
  const refusing = await browser.newContext({
    viewport: { width: 844, height: 390 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true
  });
  await refusing.addInitScript(() => {
    Object.defineProperty(window, "indexedDB", { configurable: true, get: () => undefined });
  });
  const refused = [];
  const unsaved = await openPage(refusing, base, refused);
  await tap(unsaved.page, "start", 60);
  await waitFor(unsaved.page, "selectButton", 30);
  const notice = await unsaved.page.evaluate(() => {
    const n = document.getElementById("notice");
    return { shown: getComputedStyle(n).display !== "none", text: n.textContent };
  });
  await shot(unsaved.page, "web-no-storage.png");
  check(notice.shown && /without saving/.test(notice.text) && refused.length === 0,
        `a browser that cannot store says so on screen and plays on ("${notice.text}")`);
  await refusing.close();
}

async function bot(browser, base, sim, zone, stage, hero, seed) {
  const expected = execFileSync(sim, ["--content", path.join(__dirname, "../../content"), "--zone", zone, "--stage", stage,
                                      "--hero", hero, "--seed", seed], { encoding: "utf8" }).trim();
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 1 });
  const errors = [];
  const query = `?bot=1&speed=60&zone=${zone}&stage=${stage}&hero=${hero}&seed=${seed}`;
  const { page } = await openPage(context, base + query, errors);
  await page.waitForFunction(() => Module.vellmoorSummary, null, { timeout: 240000, polling: 500 });
  const line = await page.evaluate(() => Module.vellmoorSummary);
  await shot(page, `web-bot-${zone}-${stage}-${hero}-${seed}.png`);
  console.log(`browser-test: simulator: ${expected}`);
  console.log(`browser-test: page:      ${line}`);
  check(line === expected, "the page's bot summary is the simulator's");
  check(errors.length === 0, `the console shows no error${errors.length ? ": " + errors.join(" | ") : ""}`);
  await context.close();
}

(async () => {
  const server = await serve(webDir, 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launch();
  try {
    if (mode === "play") {
      await play(browser, base);
    } else if (mode === "bot") {
      const [sim, ...battles] = process.argv.slice(5);
      for (const battle of battles) {
        const [zone, stage, hero, seed] = battle.split(/\s+/);
        await bot(browser, base, sim, zone, stage, hero, seed);
      }
    } else {
      fail(`unknown mode ${mode}`);
    }
    console.log("browser-test: passed");
  } catch (error) {
    if (!process.exitCode) console.error(`browser-test: FAILED: ${error && error.stack || error}`);
    process.exitCode = 1;
  } finally {
    await browser.close();
    server.close();
  }
})();
