// The page's side of the browser build, run before the game's module starts:
// the command line from the address, the saves folder in the browser's
// database, visibility, the history entry that makes the back gesture the
// game's back key, fullscreen, wake lock, links, the service worker, and the
// object the browser tests read the game through (window.sfGame).
(function () {
  'use strict';
  var statusBox = document.getElementById('status');
  var params = new URLSearchParams(location.search);
  var scenario = params.get('scenario');

  // ?scenario=menus/tab_menu.txt runs one of the shipped scenario scripts
  // headless in the page; its report goes to the page and the console.
  var args = ['--data', '/data'];
  if (scenario) {
    if (!/^[A-Za-z0-9_\/-]+\.txt$/.test(scenario) || scenario.indexOf('..') >= 0) {
      scenario = null;
      statusBox.textContent = 'scenario: a path under scenarios/ ending in .txt';
    } else {
      args.push('--headless', '--scenario', '/data/scenarios/' + scenario);
      // Normally a scenario gets a scratch store; &store=saves runs it on the
      // player's saves, as a test of what the page keeps.
      if (params.get('store') === 'saves') args.push('--prefs', '/saves/prefs.db');
    }
  }
  // ?bench=36 times the crowded mission with 36 enemies (the frame's work
  // and the time between frames, drawn at the page's size); &headless times
  // the game's own work with nothing drawn, as the native benchmark does;
  // &frames=N times that many frames. The figures are one printed line.
  var bench = parseInt(params.get('bench'), 10);
  var headless = !scenario && bench > 0 && params.has('headless');
  if (bench > 0) {
    args.push('--bench-mission', String(bench));
    if (params.get('frames')) args.push('--bench-frames', String(parseInt(params.get('frames'), 10) || 600));
    if (headless) args.push('--headless');
  }
  if (params.has('fps')) args.push('--fps');
  if (params.get('menu') === 'classic') args.push('--menu', 'classic');
  if (params.get('seed')) args.push('--seed', String(parseInt(params.get('seed'), 10) || 1));
  if (params.has('verbose')) args.push('--verbose');
  Module['arguments'] = args;

  var game = {
    started: false, firstFrameMs: null, ended: false, scenarioResult: null, lines: [],
    saves: { persisted: 0, failures: 0, inFlight: false },
    screenKeptOn: false,  // a Wake Lock is held
    // A question for the running game (src/app/page_query.h lists them).
    query: function (question) {
      return Module.ccall('sf_page_query', 'string', ['string'], [question]);
    },
  };
  window.sfGame = game;

  function show(line) {
    game.lines.push(line);
    if (scenario) statusBox.textContent += line + '\n';
    var m = /^(\d+) passed, (\d+) failed/.exec(line);
    if (m) game.scenarioResult = { passed: +m[1], failed: +m[2], line: line };
  }
  Module['print'] = function (text) { console.log(text); show(text); };
  Module['printErr'] = function (text) { console.warn(text); show(text); };
  Module['setStatus'] = function (text) { if (!game.started && !scenario) statusBox.textContent = text; };
  if (scenario) statusBox.textContent = '';

  // ---- saves: an IndexedDB-backed folder, read back before the game starts
  var saves = { queued: null, retryDelay: 250 };
  function persistSaves(reason) {
    if (game.saves.inFlight) { saves.queued = saves.queued || reason; return; }
    game.saves.inFlight = true;
    FS.syncfs(false, function (err) {
      game.saves.inFlight = false;
      if (err) {
        // Kept in memory still; the next try copies everything written since.
        game.saves.failures++;
        console.warn('saves: the browser did not keep the saved game (' + reason + '): ' + err +
                     '; trying again in ' + saves.retryDelay + ' ms');
        var delay = saves.retryDelay;
        saves.retryDelay = Math.min(saves.retryDelay * 2, 5000);
        setTimeout(function () { persistSaves('retry after ' + reason); }, delay);
      } else {
        game.saves.persisted++;
        saves.retryDelay = 250;
      }
      if (saves.queued) { var next = saves.queued; saves.queued = null; persistSaves(next); }
    });
  }
  // Pushed, not set: the data package's loader has put its own step there.
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir('/saves');
    FS.mount(IDBFS, {}, '/saves');
    addRunDependency('saves');
    FS.syncfs(true, function (err) {
      if (err) console.warn('saves: the saved game could not be read back: ' + err);
      removeRunDependency('saves');
    });
  });

  // ---- wake lock: while the game asks for it, and again after the page was hidden
  var wake = { wanted: false, lock: null };
  function requestWake() {
    if (!wake.wanted || wake.lock || document.hidden || !navigator.wakeLock) return;
    navigator.wakeLock.request('screen').then(function (lock) {
      // Let go while the request was out: not kept.
      if (!wake.wanted) { lock.release(); return; }
      wake.lock = lock;
      game.screenKeptOn = true;
      lock.addEventListener('release', function () {
        wake.lock = null;
        game.screenKeptOn = false;
      });
    }, function (e) { console.log('wake lock not given: ' + e.message); });
  }

  Module.sfPage = {
    canvasSize: function () {
      var r = Module['canvas'].getBoundingClientRect();
      return { width: Math.round(r.width), height: Math.round(r.height) };
    },
    persistSaves: persistSaves,
    keepScreenOn: function (on) {
      wake.wanted = on;
      if (on) requestWake();
      else if (wake.lock) { wake.lock.release(); wake.lock = null; }
    },
    openLink: function (url) { window.open(url, '_blank', 'noopener,noreferrer'); },
    firstFrame: function () {
      game.firstFrameMs = performance.now();
      statusBox.textContent = '';
    },
    quit: function () {
      game.ended = true;
      document.getElementById('ended').classList.add('shown');
    },
  };

  Module['onRuntimeInitialized'] = function () {
    if (scenario || headless) return;
    game.started = true;
    // The page keeps one history entry of its own above the one it was
    // opened at: going back lands on it, and the game gets its back key.
    history.replaceState({ sf: 'page' }, '');
    history.pushState({ sf: 'game' }, '');
    window.addEventListener('popstate', function (e) {
      if (e.state && e.state.sf === 'game') return;
      Module._sf_page_back();
      history.pushState({ sf: 'game' }, '');
    });
  };

  document.addEventListener('visibilitychange', function () {
    if (!game.started) return;
    Module._sf_page_visibility(document.hidden ? 1 : 0);
    if (!document.hidden) requestWake();
  });
  // A tab being closed or sent away: the last chance to keep the saves.
  window.addEventListener('pagehide', function () { if (game.started) persistSaves('pagehide'); });

  // Fullscreen (and landscape, where the browser allows locking it) need a
  // user's gesture: the first touch.
  function firstTouch() {
    window.removeEventListener('touchend', firstTouch, true);
    window.removeEventListener('pointerup', firstTouch, true);
    var el = document.documentElement;
    if (!el.requestFullscreen || document.fullscreenElement) return;
    el.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock)
        return screen.orientation.lock('landscape').catch(function () {});
    }).catch(function (e) { console.log('fullscreen not entered: ' + e.message); });
  }
  window.addEventListener('touchend', firstTouch, true);
  window.addEventListener('pointerup', firstTouch, true);

  // Installed as an app, the game starts with no network: every file is cached.
  if ('serviceWorker' in navigator && location.protocol !== 'file:' && !params.has('no-cache')) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.warn('offline start not available: ' + e.message);
      });
    });
  }
})();
