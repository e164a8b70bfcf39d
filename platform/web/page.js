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
  var lineCanvas = null, lineFont = ''; // where textOut draws its lines
  // Setting a font parses it again: only when it changes.
  function context(font) {
    if (!measure) measure = document.createElement('canvas').getContext('2d');
    if (font !== measureFont) { measure.font = font; measureFont = font; }
    return measure;
  }

  // --- Rows spread apart for a finger -----------------------------------
  // On a touch screen every field, button and radio button gets the usual
  // least touch target, 44 x 44 CSS pixels, none over another. Where the
  // window's rows stand closer than that, they are moved apart: the window
  // is cut along lines that cross no control (rows across the window, or
  // beside a control no line can cross, such as the plot, in columns of
  // their own), the pieces are moved down, and the space opened between
  // them is filled with the background next to the cut, mirrored. Each
  // piece keeps its pixels exactly; the controls move with their piece.
  var TOUCH_TARGET = 44;
  function coarsePointer() { return matchMedia('(pointer: coarse)').matches; }
  function isTarget(e) {
    return e.tagName === 'INPUT' || e.tagName === 'BUTTON' || e.classList.contains('wf-radio');
  }
  // The controls of a window, in its pixels.
  function itemsOf(win) {
    var items = [];
    Array.prototype.forEach.call(win.children, function (e) {
      var r = e.wfPlace;
      if (!r || e.style.display === 'none') return;
      items.push({ e: e, x: r.x, y: r.y, w: r.w, h: r.h, target: isTarget(e),
                   group: e.classList.contains('wf-group') });
    });
    return items;
  }
  function inside(items, r) {
    return items.filter(function (i) {
      return i.x < r.x1 && i.x + i.w > r.x0 && i.y < r.y1 && i.y + i.h > r.y0;
    });
  }
  // What a horizontal line may not cross, nor a filler be mirrored from: a
  // control, or a group's title and its bottom edge (a line may cross a
  // group's box, which then grows).
  function rowSpan(i) { return i.group ? [i.y - 8, i.y + 8] : [i.y, i.y + i.h]; }
  function rowSpans(i) {
    return i.group ? [[i.y - 8, i.y + 8], [i.y + i.h - 3, i.y + i.h + 1]] : [[i.y, i.y + i.h]];
  }
  // The stretches of [lo, hi] that no span covers.
  function freeStretches(spans, lo, hi) {
    spans = spans.slice().sort(function (a, b) { return a[0] - b[0]; });
    var free = [], at = lo;
    spans.forEach(function (s) {
      if (s[0] > at && at < hi) free.push([at, Math.min(s[0], hi)]);
      at = Math.max(at, s[1]);
    });
    if (at < hi) free.push([at, hi]);
    return free.filter(function (f) { return f[1] > f[0]; });
  }
  // The targets' rows: targets whose heights overlap stand in one row.
  function rowsOf(items) {
    var rows = [];
    items.filter(function (i) { return i.target; })
      .sort(function (a, b) { return a.y - b.y; })
      .forEach(function (t) {
        var last = rows[rows.length - 1];
        if (last && t.y < last[1]) last[1] = Math.max(last[1], t.y + t.h);
        else rows.push([t.y, t.y + t.h]);
      });
    return rows;
  }
  // The free stretch of each gap between two rows, where a cut may go.
  function cutsBetweenRows(items, r) {
    var rows = rowsOf(items), spans = [].concat.apply([], items.map(rowSpans)), cuts = [];
    for (var k = 1; k < rows.length; k++) {
      var free = freeStretches(spans, rows[k - 1][1], rows[k][0]);
      if (free.length) {
        free.sort(function (a, b) { return (b[1] - b[0]) - (a[1] - a[0]); });
        cuts.push(free[0]);
      }
    }
    return cuts;
  }
  // The region cut into pieces, as a tree: rows one under another, or two
  // columns side by side, down to pieces that keep their pixels.
  function segmentRegion(items, r) {
    var here = inside(items, r);
    var node = { r: r, items: here };
    if (rowsOf(here).length < 2) return node;
    var cuts = cutsBetweenRows(here, r);
    if (cuts.length) {
      var lines = [r.y0].concat(cuts.map(function (cut) { return (cut[0] + cut[1]) / 2; }), [r.y1]);
      node.strips = cuts;
      node.rows = [];
      for (var k = 1; k < lines.length; k++) {
        node.rows.push(segmentRegion(here, { x0: r.x0, x1: r.x1, y0: lines[k - 1], y1: lines[k] }));
      }
      return node;
    }
    // No line crosses between the rows: two columns, split where each side
    // can be spread or has nothing to spread; of those, the split that
    // leaves the most controls beside the targets, then the one nearest
    // the middle.
    var spans = here.map(function (i) { return [i.x, i.x + i.w]; });
    var best = null, middle = (r.x0 + r.x1) / 2;
    freeStretches(spans, r.x0, r.x1).forEach(function (f) {
      if (f[0] <= r.x0 || f[1] >= r.x1) return;
      var line = (f[0] + f[1]) / 2;
      var sides = [{ x0: r.x0, x1: line, y0: r.y0, y1: r.y1 }, { x0: line, x1: r.x1, y0: r.y0, y1: r.y1 }];
      var fit = sides.every(function (side) {
        var some = inside(here, side);
        if (rowsOf(some).length >= 2) return cutsBetweenRows(some, side).length > 0;
        if (rowsOf(some).length === 1) return true;
        // nothing to tap: only a solid block goes apart, never a column of labels
        var ys = some.map(rowSpan);
        return ys.length === 0 || freeStretches(ys, Math.min.apply(null, ys.map(function (y) { return y[0]; })),
                                                Math.max.apply(null, ys.map(function (y) { return y[1]; }))).length === 0;
      });
      var kept = sides.reduce(function (sum, side) {
        var some = inside(here, side);
        return sum + (rowsOf(some).length ? some.length : 0);
      }, 0);
      if (fit && (!best || kept > best.kept ||
                  (kept === best.kept && Math.abs(line - middle) < Math.abs(best.line - middle)))) {
        best = { line: line, sides: sides, kept: kept };
      }
    });
    if (best) node.columns = best.sides.map(function (side) { return segmentRegion(here, side); });
    return node;
  }
  // A piece's height, and how far its targets reach out of it, at its top
  // and bottom, once each is a target's size tall.
  function measurePiece(node, target) {
    if (node.rows) {
      var h = 0, first = null, last = null;
      node.gaps = [];
      node.rows.forEach(function (row, k) {
        var m = measurePiece(row, target);
        if (k > 0) { var gap = Math.max(0, last.bottom + m.top); node.gaps.push(gap); h += gap; }
        h += m.h;
        if (!first) first = m;
        last = m;
      });
      node.m = { h: h, top: first.top, bottom: last.bottom };
    } else if (node.columns) {
      var ms = node.columns.map(function (c) { return measurePiece(c, target); });
      var tall = Math.max.apply(null, ms.map(function (m) { return m.h; }));
      node.m = { h: tall, top: Math.max.apply(null, ms.map(function (m) { return m.top; })),
                 bottom: Math.max.apply(null, ms.map(function (m) { return Math.max(0, m.bottom - (tall - m.h)); })) };
    } else {
      var top = 0, bottom = 0;
      node.items.forEach(function (t) {
        if (!t.target) return;
        var half = Math.max(target, t.h) / 2, centre = t.y + t.h / 2;
        top = Math.max(top, node.r.y0 - (centre - half));
        bottom = Math.max(bottom, centre + half - node.r.y1);
      });
      node.m = { h: node.r.y1 - node.r.y0, top: top, bottom: bottom };
    }
    return node.m;
  }
  // The tallest stretch of background rows over [x0, x1) in the whole
  // window: what fills a column below its last piece.
  function tallestFreeRows(items, x0, x1, height) {
    var spans = items.filter(function (i) { return i.x < x1 && i.x + i.w > x0; }).map(rowSpans);
    spans = [].concat.apply([], spans);
    var free = freeStretches(spans, 0, height);
    free.sort(function (a, b) { return (b[1] - b[0]) - (a[1] - a[0]); });
    return free.length ? free[0] : [0, 1];
  }
  // Where each piece goes, and the fillers between, in whole device pixels
  // (`device` rounds the window's pixels to them): the device rows the
  // piece takes.
  function arrangePiece(node, y, out, device) {
    var r = node.r, start = y;
    if (node.rows) {
      node.rows.forEach(function (row, k) {
        var gap = k > 0 ? Math.ceil(node.gaps[k - 1] * out.ratio) : 0;
        if (gap > 0) out.fillers.push({ x0: r.x0, x1: r.x1, y: y, rows: gap, from: node.strips[k - 1] });
        y += gap;
        y += arrangePiece(row, y, out, device);
      });
      return y - start;
    }
    if (node.columns) {
      var taken = node.columns.map(function (c) { return arrangePiece(c, y, out, device); });
      var most = Math.max.apply(null, taken);
      node.columns.forEach(function (c, k) {
        if (taken[k] < most) {
          out.fillers.push({ x0: c.r.x0, x1: c.r.x1, y: y + taken[k], rows: most - taken[k],
                             from: tallestFreeRows(out.items, c.r.x0, c.r.x1, out.height) });
        }
      });
      return most;
    }
    out.pieces.push({ r: r, y: y });
    return device(r.y1) - device(r.y0);
  }
  // The window's layout for a finger, or null where it needs none.
  function spreadControls(win) {
    if (win.wfSpread !== undefined && win.wfSpread !== null) return win.wfSpread;
    var size = win.wfSize;
    win.classList.remove('wf-spread');
    if (!size || !win.classList.contains('wf-window') || !coarsePointer()) { win.wfSpread = null; return null; }
    var items = itemsOf(win), target = TOUCH_TARGET / wf.zoom, ratio = size.dw / size.w;
    var root = segmentRegion(items, { x0: 0, x1: size.w, y0: 0, y1: size.h });
    var m = measurePiece(root, target);
    var device = function (v) { return Math.round(v * ratio); };
    var out = { pieces: [], fillers: [], items: items, height: size.h, ratio: ratio };
    var top = Math.ceil(Math.max(0, m.top) * ratio), bottom = Math.ceil(Math.max(0, m.bottom) * ratio);
    var firstTop = Math.min.apply(null, [size.h].concat(items.map(function (i) { return i.y; })));
    var lastBottom = Math.max.apply(null, [0].concat(items.map(function (i) { return i.y + i.h; })));
    if (top > 0) out.fillers.push({ x0: 0, x1: size.w, y: 0, rows: top, from: [0, Math.max(2, firstTop)] });
    var taken = arrangePiece(root, top, out, device);
    if (bottom > 0) out.fillers.push({ x0: 0, x1: size.w, y: top + taken, rows: bottom, from: [Math.min(lastBottom, size.h - 2), size.h] });
    var spread = { size: size, ratio: ratio, pieces: out.pieces, fillers: out.fillers, dh: top + taken + bottom };
    // A piece moves by whole device pixels, its controls with it.
    spread.pieces.forEach(function (p) { p.shift = (p.y - device(p.r.y0)) / ratio; });
    function shiftAt(x, y) {
      for (var k = 0; k < spread.pieces.length; k++) {
        var r = spread.pieces[k].r;
        if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) return spread.pieces[k].shift;
      }
      return 0;
    }
    win.classList.add('wf-spread');
    items.forEach(function (i) {
      var cx = i.x + Math.min(i.w / 2, 1), up = shiftAt(cx, i.y + 0.5), down = shiftAt(cx, i.y + i.h - 0.5);
      var x = i.x, y = i.y + up, w = i.w, h = i.h + down - up, s = i.e.style;
      if (i.target) {
        // The hit area around what shows: a transparent border or padding.
        var ey = Math.max(0, (target - h) / 2), ex = Math.max(0, (target - w) / 2);
        x -= ex; y -= ey; w += 2 * ex; h += 2 * ey;
        var edge = px(ey) + ' ' + px(ex);
        if (i.e.tagName === 'LABEL') s.padding = edge; else s.borderWidth = edge;
      }
      s.left = px(x); s.top = px(y); s.width = px(w); s.height = px(h);
    });
    win.style.height = px(spread.dh / ratio);
    var c = win.querySelector('.wf-canvas');
    c.style.height = (spread.dh / window.devicePixelRatio) + 'px';
    win.wfSpread = spread;
    return spread;
  }
  // The window's pixels, piece by piece, and the fillers mirrored from the
  // background beside their cut.
  function paintSpread(c, image, spread) {
    var ratio = spread.ratio, device = function (v) { return Math.round(v * ratio); };
    if (c.width !== spread.size.dw || c.height !== spread.dh) { c.width = spread.size.dw; c.height = spread.dh; }
    var g = c.getContext('2d');
    spread.pieces.forEach(function (p) {
      var sx = device(p.r.x0), sy = device(p.r.y0);
      g.putImageData(image, 0, p.y - sy, sx, sy, device(p.r.x1) - sx, device(p.r.y1) - sy);
    });
    spread.fillers.forEach(function (f) {
      var sx = device(f.x0), sw = device(f.x1) - sx, top = f.y, rows = f.rows;
      // clear of the edges of what stands beside the stretch by a pixel
      var from = Math.max(0, Math.ceil((f.from[0] + 1) * ratio));
      var to = Math.min(image.height, Math.floor((f.from[1] - 1) * ratio));
      if (to <= from) { from = Math.max(0, Math.min(from, image.height - 1)); to = from + 1; }
      var n = to - from;
      for (var k = 0; k < rows; k++) {
        var p = k % (2 * n), row = p < n ? to - 1 - p : from + p - n;
        g.putImageData(image, 0, top + k - row, sx, row, sw, 1);
      }
    });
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
      if (e.tagName === 'INPUT') { e.value = text; return; }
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
    // A field's text, written back by the program: the selection the shared
    // layer chose, all of it or the caret at the start (kept for the field
    // the open message box gives the focus back to).
    setFieldText: function (n, text, wholeSelected) {
      var e = elements[n];
      e.value = text;
      if (box && box.focusTo === e) box.sel = [0, wholeSelected ? -1 : 0];
      e.setSelectionRange(0, wholeSelected ? text.length : 0);
    },
    fieldSelection: function (n) {
      var e = elements[n];
      return [e.selectionStart, e.selectionEnd, e.value.length];
    },
    // The window's focused control: the one the open box gives the focus back to.
    holdsWindowFocus: function (n) {
      var e = elements[n];
      return (box ? box.focusTo === e : document.activeElement === e) ? 1 : 0;
    },
    getText: function (n) {
      var e = elements[n];
      if (e.tagName === 'INPUT') return e.value;
      var target = e.classList.contains('wf-radio') || e.classList.contains('wf-group') ? e.lastChild : e;
      return target.textContent;
    },
    place: function (n, x, y, w, h) {
      var e = elements[n], s = e.style;
      e.wfPlace = { x: x, y: y, w: w, h: h };
      s.left = px(x); s.top = px(y); s.width = px(w); s.height = px(h);
      s.fontSize = px(11);
      s.borderWidth = ''; s.padding = '';
      var owner = e.parentElement;
      if (owner && owner.wfSpread) { owner.wfSpread = null; spreadControls(owner); }
    },
    placeWindow: function (n, canvas, w, h, dw, dh) {
      var e = elements[n], c = elements[canvas];
      e.wfSize = { w: w, h: h, dw: dw, dh: dh };
      e.wfSpread = null;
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
      // Reordered to R, G, B, A by the program (web_app.cpp).
      var bytes = Module._wf_canvas_bytes(words, dw * dh);
      var image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, bytes, dw * dh * 4), dw, dh);
      var spread = c.parentElement && c.parentElement.wfSize ? spreadControls(c.parentElement) : null;
      if (spread && spread.size.dw === dw && spread.size.dh === dh) {
        paintSpread(c, image, spread);
      } else {
        if (c.width !== dw || c.height !== dh) { c.width = dw; c.height = dh; }
        c.getContext('2d').putImageData(image, 0, 0);
      }
      if (!wf.firstFrame) { wf.firstFrame = performance.now(); document.documentElement.dataset.firstFrame = wf.firstFrame; }
      wf.frames = (wf.frames || 0) + 1;
      document.documentElement.dataset.frames = wf.frames;
    },
    // While the program's WebAssembly still compiles: the fonts looked up
    // and the canvases made that its first frame measures and draws with,
    // which otherwise come first in its start.
    warm: function () {
      context(wf.dialogFont).measureText('Hg');
      var font = "bold " + (12 * window.devicePixelRatio) + "px 'DejaVu Sans', 'Segoe UI', Roboto, sans-serif";
      context(font).measureText('Hg');
      if (!lineCanvas) lineCanvas = document.createElement('canvas');
      var g = lineCanvas.getContext('2d');
      g.font = font; g.fillStyle = '#000'; g.textBaseline = 'alphabetic'; lineFont = font;
      g.fillText('Hg', 0, 20);
      g.getImageData(0, 0, 1, 1);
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
      // One canvas for every line, grown as needed and cleared.
      if (!lineCanvas) lineCanvas = document.createElement('canvas');
      if (lineCanvas.width < w || lineCanvas.height < h) {
        lineCanvas.width = Math.max(lineCanvas.width, w);
        lineCanvas.height = Math.max(lineCanvas.height, h);
        lineFont = '';
      }
      var g = lineCanvas.getContext('2d');
      g.clearRect(0, 0, lineCanvas.width, lineCanvas.height);
      if (font !== lineFont) { g.font = font; g.fillStyle = '#000'; g.textBaseline = 'alphabetic'; lineFont = font; }
      g.fillText(text, 0, Math.round(m.fontBoundingBoxAscent));
      var alpha = g.getImageData(0, 0, w, h).data;
      var base = words >> 2, width = m.width;
      // the columns inside the clip and the surface
      var i0 = Math.max(0, l - x, -x), i1 = Math.min(w, r - x, sw - x);
      for (var j = 0; j < h; j++) {
        var dy = y + j;
        if (dy < t || dy >= b || dy < 0 || dy >= sh) continue;
        var row = base + dy * stride + x, from = j * w * 4 + 3;
        for (var i = i0; i < i1; i++) {
          var at = row + i;
          var under = opaque && i < width ? bk : HEAPU32[at];
          var a = alpha[from + i * 4];
          // No coverage keeps the color and full coverage makes black, as
          // the blend below gives them: (c * 255 + 127) / 255 rounds down to c.
          if (a === 0) { HEAPU32[at] = (0xFF000000 | under) >>> 0; continue; }
          if (a === 255) { HEAPU32[at] = 0xFF000000; continue; }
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
      // Kept for the field the open box gives the focus back to, which the
      // focus would otherwise select anew.
      if (box && box.focusTo === e) box.sel = [start, end];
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
  function isTextField(e) { return e.tagName === 'INPUT' && e.type === 'text'; }
  // A finger held still on the window: its context menu, as the right
  // button's, since a phone's browser sends none for most of the page (and
  // some none at all). The finger's release is then no tap.
  var LONG_PRESS_MS = 500, LONG_PRESS_SLOP = 10;
  var longPress = null, tapAfterLongPress = false;
  function cancelLongPress() {
    if (longPress) clearTimeout(longPress.timer);
    longPress = null;
  }
  function startLongPress(ev) {
    cancelLongPress();
    tapAfterLongPress = false;
    // A field keeps the browser's own long press (the selection, its menu).
    if (ev.pointerType !== 'touch' || ev.defaultPrevented || isTextField(ev.target) || wf.boxOpen() || wf.menu) return;
    var n = wf.numberOf(ev.target);
    if (!n) return;
    var x = ev.clientX, y = ev.clientY;
    longPress = { x: x, y: y, pointer: ev.pointerId, timer: setTimeout(function () {
      longPress = null;
      tapAfterLongPress = true;
      Module._wf_context_menu(n, x, y);
    }, LONG_PRESS_MS) };
  }
  document.addEventListener('pointerdown', function (ev) { press(ev, ev.button === 2 ? 2 : 0); startLongPress(ev); }, true);
  document.addEventListener('pointermove', function (ev) {
    if (longPress && ev.pointerId === longPress.pointer &&
        Math.hypot(ev.clientX - longPress.x, ev.clientY - longPress.y) > LONG_PRESS_SLOP) cancelLongPress();
  }, true);
  document.addEventListener('pointercancel', cancelLongPress, true);
  // A dropped press drops the click it ends in.
  document.addEventListener('click', function (ev) {
    if (wf.dropClick || tapAfterLongPress) {
      wf.dropClick = false; tapAfterLongPress = false;
      ev.preventDefault(); ev.stopPropagation();
    }
  }, true);
  document.addEventListener('pointerup', function () {
    cancelLongPress();
    setTimeout(function () { wf.dropClick = false; }, 0);
  }, true);
  document.addEventListener('contextmenu', function (ev) {
    cancelLongPress();
    if (isTextField(ev.target)) return;
    ev.preventDefault();
    // The browser's own, after the long press opened the menu already.
    if (wf.boxOpen() || (tapAfterLongPress && wf.menu)) return;
    var n = wf.numberOf(ev.target);
    if (n) Module._wf_context_menu(n, ev.clientX, ev.clientY);
  }, true);
  document.addEventListener('click', function (ev) {
    var n = wf.numberOf(ev.target);
    if (!n) return;
    var e = wf.element(n);
    if (e.tagName === 'BUTTON' || (e.classList.contains('wf-radio') && ev.target.tagName === 'INPUT')) {
      Module._wf_clicked(n);
    } else if (e.tagName === 'INPUT') {
      Module._wf_field_click(n); // after the browser's own selection, as a button's release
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
