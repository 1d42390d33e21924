// The page's side of the engine services (WebBridge.h), called from the game's WebAssembly module: WebGL
// quads, texts drawn by the browser into textures, WebAudio voices and the page's storage. The
// page (web/index.html) prepares Module.brickstorm (the canvas, decoded images and sounds) before
// main() runs.
mergeInto(LibraryManager.library, {
  $BS__postset: 'BS.init();',
  $BS: {
    gl: null,
    program: null,
    buffer: null,
    indices: null,
    textures: [null],
    freeTextures: [],
    textCanvas: null,
    textContext: null,
    voices: {},
    quadCapacity: 0,
    fontFamily: 'BrickstormText, sans-serif',
    init: function () {},
    page: function () {
      return Module['brickstorm'];
    },
    start: function () {
      if (BS.gl) return true;
      var canvas = BS.page().canvas;
      var gl = canvas.getContext('webgl', {alpha: false, antialias: false, premultipliedAlpha: false,
                                           preserveDrawingBuffer: false});
      if (!gl) return false;
      var vertex = 'attribute vec2 p; attribute vec2 t; attribute vec4 c; uniform vec2 s;' +
                   'varying vec2 vt; varying vec4 vc;' +
                   'void main() { vt = t; vc = c; gl_Position = vec4(p.x * s.x - 1.0, 1.0 - p.y * s.y, 0.0, 1.0); }';
      var fragment = 'precision mediump float; varying vec2 vt; varying vec4 vc; uniform sampler2D tex;' +
                     'void main() { gl_FragColor = texture2D(tex, vt) * vc; }';
      function shader(type, source) {
        var s = gl.createShader(type);
        gl.shaderSource(s, source);
        gl.compileShader(s);
        return s;
      }
      var program = gl.createProgram();
      gl.attachShader(program, shader(gl.VERTEX_SHADER, vertex));
      gl.attachShader(program, shader(gl.FRAGMENT_SHADER, fragment));
      gl.bindAttribLocation(program, 0, 'p');
      gl.bindAttribLocation(program, 1, 't');
      gl.bindAttribLocation(program, 2, 'c');
      gl.linkProgram(program);
      gl.useProgram(program);
      BS.scaleLocation = gl.getUniformLocation(program, 's');
      BS.buffer = gl.createBuffer();
      BS.indices = gl.createBuffer();
      gl.bindBuffer(gl.ARRAY_BUFFER, BS.buffer);
      gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, BS.indices);
      // x, y, u, v as floats, then the colour as four bytes: 20 bytes a vertex.
      gl.enableVertexAttribArray(0);
      gl.enableVertexAttribArray(1);
      gl.enableVertexAttribArray(2);
      gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 20, 0);
      gl.vertexAttribPointer(1, 2, gl.FLOAT, false, 20, 8);
      gl.vertexAttribPointer(2, 4, gl.UNSIGNED_BYTE, true, 20, 16);
      gl.enable(gl.BLEND);
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
      // Texture 0 is plain white: untextured fills draw with it.
      var white = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, white);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 1, 1, 0, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array([255, 255, 255, 255]));
      BS.filter(gl);
      BS.textures[0] = white;
      BS.gl = gl;
      BS.textCanvas = document.createElement('canvas');
      BS.textContext = BS.textCanvas.getContext('2d', {willReadFrequently: false});
      return true;
    },
    filter: function (gl) {
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    },
    addTexture: function (source) {
      var gl = BS.gl;
      var texture = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, texture);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, source);
      BS.filter(gl);
      var id = BS.freeTextures.length ? BS.freeTextures.pop() : BS.textures.length;
      BS.textures[id] = texture;
      return id;
    },
    font: function (pixels) {
      return pixels + 'px ' + BS.fontFamily;
    },
  },

  bs_start__deps: ['$BS'],
  bs_start: function () {
    return BS.start() ? 1 : 0;
  },

  bs_canvas_size__deps: ['$BS'],
  bs_canvas_size: function (width, height) {
    var canvas = BS.page().canvas;
    HEAP32[width >> 2] = canvas.width;
    HEAP32[height >> 2] = canvas.height;
  },

  bs_begin_frame__deps: ['$BS'],
  bs_begin_frame: function (r, g, b) {
    var gl = BS.gl;
    var canvas = BS.page().canvas;
    gl.viewport(0, 0, canvas.width, canvas.height);
    gl.uniform2f(BS.scaleLocation, 2 / canvas.width, 2 / canvas.height);
    gl.clearColor(r / 255, g / 255, b / 255, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
  },

  bs_draw__deps: ['$BS'],
  bs_draw: function (texture, blend, vertices, quads) {
    var gl = BS.gl;
    if (quads > BS.quadCapacity) {
      var capacity = Math.max(quads, BS.quadCapacity * 2, 1024);
      var indices = new Uint16Array(capacity * 6);
      // 16-bit indices reach 16384 quads; the batch flushes before that.
      for (var q = 0; q < capacity && q < 16384; ++q) {
        indices.set([q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3], q * 6);
      }
      gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, indices, gl.STATIC_DRAW);
      BS.quadCapacity = capacity;
    }
    gl.bindTexture(gl.TEXTURE_2D, BS.textures[texture] || BS.textures[0]);
    if (blend === 1) {
      gl.blendFuncSeparate(gl.SRC_ALPHA, gl.ONE, gl.ZERO, gl.ONE);
    } else if (blend === 2) {
      gl.blendFunc(gl.ONE, gl.ZERO);
    } else {
      gl.blendFuncSeparate(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA, gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
    }
    gl.bufferData(gl.ARRAY_BUFFER, HEAPU8.subarray(vertices, vertices + quads * 80), gl.STREAM_DRAW);
    gl.drawElements(gl.TRIANGLES, quads * 6, gl.UNSIGNED_SHORT, 0);
  },

  bs_sheet_texture__deps: ['$BS'],
  bs_sheet_texture: function (path, width, height) {
    var image = BS.page().images[UTF8ToString(path)];
    if (!image) return -1;
    HEAP32[width >> 2] = image.width;
    HEAP32[height >> 2] = image.height;
    return BS.addTexture(image);
  },

  bs_text_width__deps: ['$BS'],
  bs_text_width: function (text, length, pixels) {
    var context = BS.textContext;
    context.font = BS.font(pixels);
    return Math.ceil(context.measureText(UTF8ToString(text, length)).width);
  },

  // Draws the lines of text (split at '\n') in white, each aligned in a block as wide as width or
  // its widest line; returns the texture and its size.
  bs_text_render__deps: ['$BS'],
  bs_text_render: function (text, pixels, width, alignment, outWidth, outHeight) {
    var canvas = BS.textCanvas;
    var context = BS.textContext;
    var lines = UTF8ToString(text).split('\n');
    context.font = BS.font(pixels);
    var block = Math.max(width, 1);
    for (var i = 0; i < lines.length; ++i) {
      block = Math.max(block, Math.ceil(context.measureText(lines[i]).width));
    }
    var lineSkip = Math.ceil(pixels * 1.2);
    var height = Math.max(1, lineSkip * lines.length);
    canvas.width = block + 2;
    canvas.height = height;
    context.clearRect(0, 0, canvas.width, canvas.height);
    context.font = BS.font(pixels);
    context.fillStyle = '#ffffff';
    context.textBaseline = 'middle';
    context.textAlign = alignment === 0 ? 'left' : alignment === 1 ? 'center' : 'right';
    var x = alignment === 0 ? 1 : alignment === 1 ? (block + 2) / 2 : block + 1;
    for (var j = 0; j < lines.length; ++j) {
      context.fillText(lines[j], x, lineSkip * (j + 0.5));
    }
    HEAP32[outWidth >> 2] = canvas.width;
    HEAP32[outHeight >> 2] = canvas.height;
    return BS.addTexture(canvas);
  },

  bs_texture_free__deps: ['$BS'],
  bs_texture_free: function (id) {
    if (id > 0 && BS.textures[id]) {
      BS.gl.deleteTexture(BS.textures[id]);
      BS.textures[id] = null;
      BS.freeTextures.push(id);
    }
  },

  bs_audio_play__deps: ['$BS'],
  bs_audio_play: function (voice, path, volume, loop) {
    var audio = BS.page().audio;
    var name = UTF8ToString(path);
    var previous = BS.voices[voice];
    if (previous && previous.node) {
      try { previous.node.stop(); } catch (e) {}
    }
    var buffer = audio.buffers[name];
    var duration = buffer ? buffer.duration : 0;
    var entry = {node: null, gain: null, loop: !!loop, ends: performance.now() + duration * 1000};
    BS.voices[voice] = entry;
    if (!buffer || audio.context.state !== 'running') return;
    var node = audio.context.createBufferSource();
    node.buffer = buffer;
    node.loop = !!loop;
    var gain = audio.context.createGain();
    gain.gain.value = volume;
    node.connect(gain).connect(audio.context.destination);
    node.start();
    entry.node = node;
    entry.gain = gain;
  },

  bs_audio_stop__deps: ['$BS'],
  bs_audio_stop: function (voice) {
    var entry = BS.voices[voice];
    if (!entry) return;
    if (entry.node) {
      try { entry.node.stop(); } catch (e) {}
    }
    delete BS.voices[voice];
  },

  bs_audio_playing__deps: ['$BS'],
  bs_audio_playing: function (voice) {
    var entry = BS.voices[voice];
    if (!entry) return 0;
    return entry.loop || performance.now() < entry.ends ? 1 : 0;
  },

  bs_audio_volume__deps: ['$BS'],
  bs_audio_volume: function (voice, volume) {
    var entry = BS.voices[voice];
    if (entry && entry.gain) entry.gain.gain.value = volume;
  },

  // The stored text of key, as a malloc'd string for the caller to free; null when absent.
  bs_storage_read: function (key) {
    var value = null;
    try {
      value = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
      return 0;
    }
    if (value === null) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var pointer = _malloc(size);
    stringToUTF8(value, pointer, size);
    return pointer;
  },

  // 0 when stored; 1 when the storage is full; 2 when it refuses writes for another reason.
  bs_storage_write: function (key, value) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
      return 0;
    } catch (e) {
      console.warn('the save was not stored: ' + e.name + ': ' + e.message);
      return e && (e.name === 'QuotaExceededError' || e.code === 22) ? 1 : 2;
    }
  },

  bs_storage_remove: function (key) {
    try {
      window.localStorage.removeItem(UTF8ToString(key));
    } catch (e) {}
  },

  bs_download: function (name, text) {
    var blob = new Blob([UTF8ToString(text)], {type: 'application/json'});
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
  },

  bs_pick_file: function () {
    Module['brickstorm'].pickSaveFile();
  },
});
