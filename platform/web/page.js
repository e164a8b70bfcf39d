// The page side of the browser backend: the elements behind the program's
// windows, kept in a table by number, and the browser's events handed to the
// program's entry points (web_events.cpp). Loaded before the program's own
// script; the program calls in through Module.wf.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.wf = (function () {
  var elements = [null];
  var numbers = new Map();
  var box = null; // the open message box: {dialog, focusTo, sel}
  function add(element) {
    elements.push(element);
    numbers.set(element, elements.length - 1);
    return elements.length - 1;
  }
  function numberOf(element) {
    while (element) {
      if (numbers.has(element)) return numbers.get(element);
      element = element.parentElement;
    }
    return 0;
  }
  function root() { return document.getElementById('wakefin'); }
  function px(v) { return (v * Module.wf.zoom) + 'px'; }
  var measure = null, measureFont = '';
  // Setting a font parses it again: only when it changes.
  function context(font) {
    if (!measure) measure = document.createElement('canvas').getContext('2d');
    if (font !== measureFont) { measure.font = font; measureFont = font; }
    return measure;
  }
  var wf = {
    zoom: 1,
    dialogFont: "11px 'DejaVu Sans Condensed', 'DejaVu Sans', 'Segoe UI', Roboto, sans-serif",
    contextFont: "bold 12px 'DejaVu Sans', 'Segoe UI', Roboto, sans-serif",
    element: function (n) { return elements[n]; },
    // A string handed to the program, which frees it.
    newString: function (text) {
      var size = lengthBytesUTF8(text) + 1;
      var at = _malloc(size);
      stringToUTF8(text, at, size);
      return at;
    },
    numberOf: numberOf,
    // A top-level window: a box on the page with a canvas under its controls.
    makeWindow: function (title, popup) {
      var div = document.createElement('div');
      div.className = popup ? 'wf-popup' : 'wf-window';
      div.setAttribute('role', popup ? 'img' : 'application');
      div.setAttribute('aria-label', title);
      var canvas = document.createElement('canvas');
      canvas.className = 'wf-canvas';
      canvas.setAttribute('aria-hidden', 'true');
      div.appendChild(canvas);
      div.style.display = 'none';
      root().appendChild(div);
      if (!popup) document.title = title;
      return [add(div), add(canvas)];
    },
    // A control of the template; kind: label, edit, result, radio, button,
    // default, group, frame.
    makeControl: function (parent, kind, text, number, lead, radioGroup, id) {
      var p = elements[parent], e;
      if (kind === 'edit' || kind === 'result') {
        e = document.createElement('input');
        e.type = 'text';
        e.autocomplete = 'off';
        e.spellcheck = false;
        e.setAttribute('autocapitalize', 'off');
        if (kind === 'result') { e.readOnly = true; e.tabIndex = -1; }
        else {
          // Digits only where the field takes digits only; the lead also
          // takes a minus sign, which the phone's number pad lacks.
          e.inputMode = number ? 'numeric' : (lead ? 'text' : 'numeric');
          e.enterKeyHint = 'go';
          if (number) {
            e.addEventListener('beforeinput', function (ev) {
              if (ev.inputType === 'insertText' && ev.data && /[^0-9]/.test(ev.data)) ev.preventDefault();
            });
          }
        }
      } else if (kind === 'radio') {
        e = document.createElement('label');
        e.className = 'wf-radio';
        var input = document.createElement('input');
        input.type = 'radio';
        input.name = 'wf-group-' + radioGroup;
        var span = document.createElement('span');
        e.appendChild(input);
        e.appendChild(span);
      } else if (kind === 'button' || kind === 'default') {
        e = document.createElement('button');
        e.type = 'button';
      } else if (kind === 'group') {
        e = document.createElement('div');
        e.className = 'wf-group';
        e.appendChild(document.createElement('span'));
        e.setAttribute('role', 'group');
      } else {
        e = document.createElement('div');
      }
      e.classList.add('wf-' + kind);
      if (id >= 0) e.dataset.control = id; // the template's number, for style sheets and tests
      p.appendChild(e);
      var n = add(e);
      if (kind === 'radio') numbers.set(e.firstChild, n);
      wf.setText(n, text);
      return n;
    },
    // "&Bearing" shows B underlined; "&&" is one ampersand.
    setText: function (n, text) {
      var e = elements[n];
      if (e.tagName === 'INPUT') {
        if (e.value === text) return;
        // Written back under the caret: a selection of the whole text stays
        // the whole text, a caret stays where it was.
        var old = e.value, start = e.selectionStart, end = e.selectionEnd;
        var all = start === 0 && end === old.length && old.length > 0;
        e.value = text;
        if (document.activeElement === e || (box && box.focusTo === e)) {
          if (all) e.setSelectionRange(0, text.length);
          else e.setSelectionRange(Math.min(start, text.length), Math.min(end, text.length));
        }
        return;
      }
      var target = e.classList.contains('wf-radio') || e.classList.contains('wf-group') ? e.lastChild : e;
      if (e.classList.contains('wf-frame')) return;
      target.textContent = '';
      for (var i = 0; i < text.length; i++) {
        if (text[i] === '&' && i + 1 < text.length) {
          i++;
          if (text[i] !== '&') { var u = document.createElement('u'); u.textContent = text[i]; target.appendChild(u); continue; }
        }
        target.appendChild(document.createTextNode(text[i]));
      }
    },
    getText: function (n) {
      var e = elements[n];
      if (e.tagName === 'INPUT') return e.value;
      var target = e.classList.contains('wf-radio') || e.classList.contains('wf-group') ? e.lastChild : e;
      return target.textContent;
    },
    place: function (n, x, y, w, h) {
      var s = elements[n].style;
      s.left = px(x); s.top = px(y); s.width = px(w); s.height = px(h);
      s.fontSize = px(11);
    },
    placeWindow: function (n, canvas, w, h, dw, dh) {
      var e = elements[n], c = elements[canvas];
      e.style.width = px(w); e.style.height = px(h);
      c.width = dw; c.height = dh;
      c.style.width = (dw / window.devicePixelRatio) + 'px';
      c.style.height = (dh / window.devicePixelRatio) + 'px';
      wf.centre(n);
    },
    // Centred in the page, on whole device pixels so that nothing blurs: on
    // a multiple of 4 CSS pixels, which is whole device pixels at every
    // ratio of a quarter step (1.25, 1.5, 1.75, 2, 3) and whole CSS pixels
    // too, where the page's layout snaps.
    centre: function (n) {
      var e = elements[n];
      var w = parseFloat(e.style.width), h = parseFloat(e.style.height);
      var left = Math.max(0, Math.floor((document.documentElement.clientWidth - w) / 8) * 4);
      var top = Math.max(0, Math.floor((window.innerHeight - h) / 8) * 4);
      if (e.classList.contains('wf-window')) top = Math.min(top, 24);
      e.style.left = left + 'px';
      e.style.top = top + 'px';
    },
    // Centred over another window (the calculator), snapped as above.
    centreOver: function (n, over) {
      var e = elements[n], o = elements[over];
      if (!o) { wf.centre(n); return; }
      var w = parseFloat(e.style.width), h = parseFloat(e.style.height);
      var ow = parseFloat(o.style.width), oh = parseFloat(o.style.height);
      var left = parseFloat(o.style.left) + Math.floor((ow - w) / 8) * 4;
      var top = parseFloat(o.style.top) + Math.floor((oh - h) / 8) * 4;
      e.style.left = Math.max(0, left) + 'px';
      e.style.top = Math.max(0, top) + 'px';
    },
    show: function (n, shown) { elements[n].style.display = shown ? '' : 'none'; },
    remove: function (n) {
      var e = elements[n];
      if (e && e.parentElement) e.parentElement.removeChild(e);
      elements[n] = null;
    },
    // The window's 32-bit words 0xAARRGGBB, copied to its canvas as they are.
    paint: function (canvas, words, dw, dh) {
      var c = elements[canvas];
      if (c.width !== dw || c.height !== dh) { c.width = dw; c.height = dh; }
      // Reordered to R, G, B, A by the program (web_app.cpp).
      var bytes = Module._wf_canvas_bytes(words, dw * dh);
      var image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, bytes, dw * dh * 4), dw, dh);
      c.getContext('2d').putImageData(image, 0, 0);
      if (!wf.firstFrame) { wf.firstFrame = performance.now(); document.documentElement.dataset.firstFrame = wf.firstFrame; }
      wf.frames = (wf.frames || 0) + 1;
      document.documentElement.dataset.frames = wf.frames;
    },
    textWidth: function (font, text) { return context(font).measureText(text).width; },
    lineHeight: function (font) {
      var m = context(font).measureText('Hg');
      return m.fontBoundingBoxAscent + m.fontBoundingBoxDescent;
    },
    // Text drawn into the words of a surface: black, blended by coverage,
    // on the background color where `opaque`.
    textOut: function (words, stride, sw, sh, l, t, r, b, x, y, ratio, text, opaque, bk) {
      var fontSize = 12 * ratio;
      var font = "bold " + fontSize + "px 'DejaVu Sans', 'Segoe UI', Roboto, sans-serif";
      var ctx = context(font);
      var m = ctx.measureText(text);
      var w = Math.ceil(m.width) + 2, h = Math.ceil(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent) + 1;
      if (w <= 0 || h <= 0) return;
      var canvas = document.createElement('canvas');
      canvas.width = w; canvas.height = h;
      var g = canvas.getContext('2d');
      g.font = font; g.fillStyle = '#000'; g.textBaseline = 'alphabetic';
      g.fillText(text, 0, Math.round(m.fontBoundingBoxAscent));
      var alpha = g.getImageData(0, 0, w, h).data;
      var base = words >> 2;
      for (var j = 0; j < h; j++) {
        var dy = y + j;
        if (dy < t || dy >= b || dy < 0 || dy >= sh) continue;
        for (var i = 0; i < w; i++) {
          var dx = x + i;
          if (dx < l || dx >= r || dx < 0 || dx >= sw) continue;
          var at = base + dy * stride + dx;
          var under = opaque && i < m.width ? bk : HEAPU32[at];
          var a = alpha[(j * w + i) * 4 + 3];
          var k = 255 - a;
          var red = (((under >> 16) & 255) * k + 127) / 255 | 0;
          var green = (((under >> 8) & 255) * k + 127) / 255 | 0;
          var blue = ((under & 255) * k + 127) / 255 | 0;
          HEAPU32[at] = (0xFF000000 | (red << 16) | (green << 8) | blue) >>> 0;
        }
      }
    },
    focus: function (n) {
      var e = elements[n];
      if (!e) return;
      if (e.classList.contains('wf-radio')) e = e.firstChild;
      if (box) { box.focusTo = e; return; }
      e.focus({ preventScroll: true });
    },
    hasFocus: function (n) {
      var e = elements[n];
      return !!e && (document.activeElement === e || e.contains(document.activeElement));
    },
    select: function (n, start, end) {
      var e = elements[n];
      if (e.tagName !== 'INPUT') return;
      if (box && box.focusTo === e) { box.sel = [start, end]; return; }
      var last = end < 0 ? e.value.length : Math.min(end, e.value.length);
      e.setSelectionRange(Math.min(start, last), last);
    },
    getCheck: function (n) { var e = elements[n]; return e.firstChild && e.firstChild.checked ? 1 : 0; },
    setCheck: function (n, c) { var e = elements[n]; if (e.firstChild) e.firstChild.checked = !!c; },
    setName: function (n, name) { elements[n].setAttribute('aria-label', name); },
    setDescription: function (n, text) { elements[n].setAttribute('aria-description', text); },
    labelledBy: function (n, ids) {
      var e = elements[n], names = [];
      ids.forEach(function (id) {
        var label = elements[id];
        if (!label.id) label.id = 'wf-' + id;
        names.push(label.id);
      });
      if (e.classList.contains('wf-radio')) e = e.firstChild;
      e.setAttribute('aria-labelledby', names.join(' '));
    },
    announce: function (text) {
      var live = document.getElementById('wf-live');
      // Written anew each time, so that the same words are said again.
      live.textContent = '';
      setTimeout(function () { live.textContent = text; }, 30);
    },
    // The standard box: the text and OK over the page; the focus goes where
    // the program asked for it meanwhile, or back where it was.
    messageBox: function (caption, text) {
      var d = document.createElement('dialog');
      d.className = 'wf-box';
      d.setAttribute('aria-label', caption);
      var title = document.createElement('div');
      title.className = 'wf-box-caption';
      title.textContent = caption;
      var p = document.createElement('p');
      p.textContent = text;
      var ok = document.createElement('button');
      ok.type = 'button';
      ok.textContent = 'OK';
      d.appendChild(title); d.appendChild(p); d.appendChild(ok);
      root().appendChild(d);
      var opened = { dialog: d, focusTo: document.activeElement, sel: null };
      box = opened;
      function close() {
        if (box !== opened) return;
        box = null;
        d.close();
        d.remove();
        if (opened.focusTo) {
          opened.focusTo.focus({ preventScroll: true });
          var f = opened.focusTo;
          if (opened.sel && f.setSelectionRange) {
            var last = opened.sel[1] < 0 ? f.value.length : Math.min(opened.sel[1], f.value.length);
            f.setSelectionRange(Math.min(opened.sel[0], last), last);
          }
        }
      }
      ok.addEventListener('click', close);
      d.addEventListener('cancel', function (ev) { ev.preventDefault(); close(); });
      d.showModal();
      ok.focus();
    },
    boxOpen: function () { return box !== null; },
    menu: null,
    // The window menu at a point of the page: its items, enabled or not.
    openMenu: function (owner, x, y, items, byKeyboard) {
      wf.closeMenu();
      if (x < 0) { var at = elements[owner].getBoundingClientRect(); x = at.left + 4; y = at.top + 4; }
      var m = document.createElement('div');
      m.className = 'wf-menu';
      m.setAttribute('role', 'menu');
      items.forEach(function (item) {
        if (item.separator) { var hr = document.createElement('div'); hr.className = 'wf-separator'; hr.setAttribute('role', 'separator'); m.appendChild(hr); return; }
        var b = document.createElement('button');
        b.type = 'button';
        b.setAttribute('role', 'menuitem');
        b.disabled = !item.enabled;
        var tab = item.text.indexOf('\t');
        var label = tab < 0 ? item.text : item.text.slice(0, tab);
        var span = document.createElement('span'); b.appendChild(span);
        var holder = { lastChild: span };
        // the mnemonic underlined, as in a label
        for (var i = 0; i < label.length; i++) {
          if (label[i] === '&' && i + 1 < label.length) { i++; if (label[i] !== '&') { var u = document.createElement('u'); u.textContent = label[i]; span.appendChild(u); continue; } }
          span.appendChild(document.createTextNode(label[i]));
        }
        b.addEventListener('click', function () { wf.closeMenu(); Module._wf_menu_command(owner, item.id); });
        m.appendChild(b);
      });
      document.body.appendChild(m);
      var r = m.getBoundingClientRect();
      m.style.left = Math.max(0, Math.min(x, document.documentElement.clientWidth - r.width)) + 'px';
      m.style.top = Math.max(0, Math.min(y, window.innerHeight - r.height)) + 'px';
      wf.menu = { element: m, focusBack: document.activeElement };
      var first = m.querySelector('button:not([disabled])');
      if (first) first.focus({ preventScroll: true });
    },
    closeMenu: function () {
      if (!wf.menu) return;
      var back = wf.menu.focusBack;
      wf.menu.element.remove();
      wf.menu = null;
      if (back && back.focus) back.focus({ preventScroll: true });
    },
    languages: function () { return (navigator.languages || [navigator.language || 'en']).join(','); },
    openManual: function () { return window.open('manual.html', '_blank') !== null; },
    closePage: function () {
      window.close();
      document.documentElement.dataset.closed = '1';
    },
  };
  return wf;
})();

// The browser's input, offered to the program as the window system's
// messages would be: every key and button press first (F1, the window menu,
// mnemonics, the about picture's closing), then what the page does with it.
Module.wf.installEvents = function () {
  var wf = Module.wf;
  var keys = { Enter: 0x0D, NumpadEnter: 0x0D, Escape: 0x1B, Tab: 0x09, Space: 0x20,
               ContextMenu: 0x5D, Backspace: 0x08, Delete: 0x2E, ArrowLeft: 0x25,
               ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28, Home: 0x24, End: 0x23,
               ShiftLeft: 0x10, ShiftRight: 0x10, ControlLeft: 0x11, ControlRight: 0x11,
               AltLeft: 0x12, AltRight: 0x12, Minus: 0xBD, NumpadSubtract: 0x6D };
  function virtualKey(ev) {
    var code = ev.code || '';
    if (/^Key[A-Z]$/.test(code)) return code.charCodeAt(3);
    if (/^Digit[0-9]$/.test(code)) return code.charCodeAt(5);
    if (/^Numpad[0-9]$/.test(code)) return 0x60 + code.charCodeAt(6) - 48;
    if (/^F[0-9]+$/.test(code)) return 0x6F + parseInt(code.slice(1), 10);
    if (keys[code] !== undefined) return keys[code];
    if (ev.key === 'Enter') return 0x0D; // a phone keyboard's Go
    if (ev.key && ev.key.length === 1) {
      var c = ev.key.toUpperCase();
      if (c >= 'A' && c <= 'Z') return c.charCodeAt(0);
      if (c >= '0' && c <= '9') return c.charCodeAt(0);
    }
    return 0;
  }
  function modifiers(ev) { return (ev.shiftKey ? 1 : 0) | (ev.ctrlKey ? 2 : 0) | (ev.altKey ? 4 : 0); }
  document.addEventListener('keydown', function (ev) {
    if (wf.boxOpen()) return; // the box takes its keys itself
    if (wf.menu) {
      if (ev.key === 'Escape') { ev.preventDefault(); wf.closeMenu(); }
      else if (ev.key === 'ArrowDown' || ev.key === 'ArrowUp') {
        var items = Array.prototype.slice.call(wf.menu.element.querySelectorAll('button:not([disabled])'));
        var at = items.indexOf(document.activeElement);
        var next = items[(at + (ev.key === 'ArrowDown' ? 1 : items.length - 1)) % items.length];
        if (next) next.focus();
        ev.preventDefault();
      }
      return;
    }
    var vk = virtualKey(ev);
    if (vk === 0 || ev.isComposing) return;
    if (Module._wf_key(vk, modifiers(ev), wf.numberOf(ev.target))) ev.preventDefault();
  }, true);
  function press(ev, button) {
    if (wf.boxOpen()) return;
    if (wf.menu && !wf.menu.element.contains(ev.target)) { wf.closeMenu(); }
    if (wf.menu) return;
    if (Module._wf_press(button, wf.numberOf(ev.target))) { ev.preventDefault(); ev.stopPropagation(); wf.dropClick = true; }
  }
  document.addEventListener('pointerdown', function (ev) { press(ev, ev.button === 2 ? 2 : 0); }, true);
  // A dropped press drops the click it ends in.
  document.addEventListener('click', function (ev) {
    if (wf.dropClick) { wf.dropClick = false; ev.preventDefault(); ev.stopPropagation(); }
  }, true);
  document.addEventListener('pointerup', function () { setTimeout(function () { wf.dropClick = false; }, 0); }, true);
  document.addEventListener('contextmenu', function (ev) {
    // A field keeps the browser's own menu (cut, copy, paste).
    if (ev.target.tagName === 'INPUT' && ev.target.type === 'text') return;
    ev.preventDefault();
    if (wf.boxOpen()) return;
    var n = wf.numberOf(ev.target);
    if (n) Module._wf_context_menu(n, ev.clientX, ev.clientY);
  }, true);
  document.addEventListener('click', function (ev) {
    var n = wf.numberOf(ev.target);
    if (!n) return;
    var e = wf.element(n);
    if (e.tagName === 'BUTTON' || (e.classList.contains('wf-radio') && ev.target.tagName === 'INPUT')) {
      Module._wf_clicked(n);
    }
  });
  document.addEventListener('focusout', function (ev) {
    var n = wf.numberOf(ev.target);
    if (n) Module._wf_focus_lost(n);
  });
  var resizing = 0;
  function rescale() {
    cancelAnimationFrame(resizing);
    resizing = requestAnimationFrame(function () { Module._wf_rescale(); });
  }
  window.addEventListener('resize', rescale);
  (function watchRatio() {
    var q = matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)');
    q.addEventListener('change', function () { rescale(); watchRatio(); }, { once: true });
  })();
};
