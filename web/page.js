// Starts the game in the page: sizes the canvas to the screen, fetches the built assets (the
// service worker serves them offline), decodes the sprite sheet and the sounds, loads the text
// font, then runs the WebAssembly module. Pointer, visibility and file events go to the game.
(function () {
  'use strict';
  const canvas = document.getElementById('game');
  const status = document.getElementById('status');
  const fileInput = document.getElementById('save-file');
  let game = null;

  function fail(message) {
    status.textContent = 'Brickstorm cannot start: ' + message;
    status.className = 'failed';
    status.hidden = false;
    console.error('Brickstorm cannot start: ' + message);
  }

  // The drawing buffer has one pixel per device pixel; the game letterboxes into it.
  function resize() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
  }
  resize();
  window.addEventListener('resize', resize);
  if (window.ResizeObserver) {
    new ResizeObserver(resize).observe(canvas);
  }

  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn('no offline copy: ' + error));
  }
  // The save lives in this page's storage: ask the browser not to clear it under pressure.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then((granted) => console.info('persistent storage ' + (granted ? 'granted' : 'not granted')));
  }

  const AudioContextType = window.AudioContext || window.webkitAudioContext;
  const audio = {context: AudioContextType ? new AudioContextType() : null, buffers: {}};
  // Browsers start sound only after a gesture: the first touch or click unlocks it.
  function unlockAudio() {
    if (audio.context && audio.context.state !== 'running') {
      audio.context.resume();
    }
  }

  function fetchBytes(path) {
    return fetch(path).then((response) => {
      if (!response.ok) throw new Error(path + ': ' + response.status);
      return response.arrayBuffer();
    });
  }

  async function loadAssets() {
    const list = await (await fetch('files.json')).json();
    const files = {};
    const images = {};
    await Promise.all(list.assets.map(async (name) => {
      const bytes = await fetchBytes('assets/' + name);
      const path = '/assets/' + name;
      files[path] = new Uint8Array(bytes);
      if (name.endsWith('.png')) {
        images[path] = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
                                               {premultiplyAlpha: 'none', colorSpaceConversion: 'none'});
      } else if (name.endsWith('.wav') && audio.context) {
        try {
          audio.buffers[path] = await audio.context.decodeAudioData(bytes.slice(0));
        } catch (error) {
          console.warn('sound ' + name + ' cannot be played: ' + error);
        }
      }
    }));
    try {
      const font = new FontFace('BrickstormText', 'url(' + list.font + ')');
      document.fonts.add(await font.load());
    } catch (error) {
      console.warn('the text font did not load, the system fonts draw the texts: ' + error);
    }
    return {files, images};
  }

  function writeFiles(module, files) {
    for (const [path, bytes] of Object.entries(files)) {
      const parts = path.split('/').slice(1, -1);
      let folder = '';
      for (const part of parts) {
        folder += '/' + part;
        if (!module.FS.analyzePath(folder).exists) module.FS.mkdir(folder);
      }
      module.FS.writeFile(path, bytes);
    }
  }

  function pointer(event, phase) {
    if (!game) return;
    if (event.pointerType === 'mouse' && phase === 0 && event.button !== 0) return;
    const rect = canvas.getBoundingClientRect();
    const x = (event.clientX - rect.left) * (canvas.width / rect.width);
    const y = (event.clientY - rect.top) * (canvas.height / rect.height);
    const device = event.pointerType === 'mouse' ? 0 : 1;
    game._brickstorm_pointer(device, event.pointerId, phase, x, y);
    event.preventDefault();
  }

  canvas.addEventListener('pointerdown', (event) => {
    unlockAudio();
    canvas.setPointerCapture(event.pointerId);
    pointer(event, 0);
  });
  canvas.addEventListener('pointermove', (event) => pointer(event, 1));
  canvas.addEventListener('pointerup', (event) => pointer(event, 2));
  canvas.addEventListener('pointercancel', (event) => pointer(event, 3));
  canvas.addEventListener('touchend', unlockAudio);
  for (const type of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart', 'dblclick']) {
    document.addEventListener(type, (event) => event.preventDefault());
  }
  document.addEventListener('touchmove', (event) => event.preventDefault(), {passive: false});

  function visibility(visible) {
    if (game) game._brickstorm_visibility(visible ? 1 : 0, performance.now());
  }
  document.addEventListener('visibilitychange', () => visibility(!document.hidden));
  window.addEventListener('pagehide', () => visibility(false));
  window.addEventListener('pageshow', () => visibility(!document.hidden));

  function pickSaveFile() {
    fileInput.value = '';
    fileInput.click();
  }
  fileInput.addEventListener('change', async () => {
    const file = fileInput.files && fileInput.files[0];
    if (!file || !game) return;
    importText(await file.text());
  });
  function importText(text) {
    const size = game.lengthBytesUTF8(text) + 1;
    const pointer = game._malloc(size);
    game.stringToUTF8(text, pointer, size);
    game._brickstorm_import(pointer);
    game._free(pointer);
  }

  loadAssets()
    .then(({files, images}) => BrickstormModule({
      brickstorm: {canvas, images, audio, fail, pickSaveFile},
      preRun: [(module) => writeFiles(module, files)],
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
    }))
    .then((module) => {
      game = module;
      window.brickstorm = {
        frameMs: () => module._brickstorm_frame_ms(),
        frames: () => module._brickstorm_frames(),
        saveFailing: () => module._brickstorm_save_failing() !== 0,
        records: () => JSON.parse(module.UTF8ToString(module._brickstorm_records())),
        importText,
      };
      if (status.className !== 'failed') status.hidden = true;
      // Once running, every start asks whether a new build is out; its worker fetches all of it
      // and takes over, so the next start is the new build whole.
      if ('serviceWorker' in navigator && window.isSecureContext) {
        navigator.serviceWorker.getRegistration()
          .then((registration) => registration && registration.update())
          .catch((error) => console.warn('no check for a new build: ' + error));
      }
    })
    .catch((error) => fail(error && error.message ? error.message : String(error)));
})();
