// What the game asks of the page it runs in (WebPage.h): links, sharing, full screen, the on-line
// state, notes on screen, the touch controls' overlay and the frame times the page shows testers.

var LibraryMsPage = {
  $MsPage: {
    controls: null,  // the overlay's elements, found once
    shown: '',       // what the overlay shows now, so the page is touched only on a change
    frames: {count: 0, stepMs: 0, drawMs: 0, worstStepMs: 0, recent: []},

    note: function(text, sticky) {
      if (Module['note']) Module['note'](text, sticky);
    },

    element: function(id) { return document.getElementById(id); },

    place: function(element, rect) {
      element.style.left = rect[0] + 'px';
      element.style.top = rect[1] + 'px';
      element.style.width = rect[2] + 'px';
      element.style.height = rect[3] + 'px';
    },

    copied: function(ok) {
      MsPage.note(ok ? 'Copied to the clipboard' : 'Could not copy to the clipboard', false);
    },

    // The clipboard of a page that is not served over https has no asynchronous API.
    copyOldWay: function(text) {
      var area = document.createElement('textarea');
      area.value = text;
      area.setAttribute('readonly', '');
      area.style.position = 'fixed';
      area.style.opacity = '0';
      document.body.appendChild(area);
      area.select();
      var ok = false;
      try { ok = document.execCommand('copy'); } catch (e) { ok = false; }
      document.body.removeChild(area);
      MsPage.copied(ok);
    },

    copy: function(text) {
      if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).then(function() { MsPage.copied(true); },
                                                 function() { MsPage.copyOldWay(text); });
      } else {
        MsPage.copyOldWay(text);
      }
    },
  },

  ms_page_open_url__deps: ['$MsPage'],
  ms_page_open_url: function(url) {
    var opened = window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
    if (opened) opened.opener = null;
  },

  ms_page_share__deps: ['$MsPage'],
  ms_page_share: function(textPointer) {
    var text = UTF8ToString(textPointer);
    if (navigator.share) {
      navigator.share({text: text}).catch(function(error) {
        // The player closing the share sheet is no failure; a refused sheet falls back to copying.
        if (!error || error.name !== 'AbortError') MsPage.copy(text);
      });
    } else {
      MsPage.copy(text);
    }
  },

  ms_page_leave_full_screen: function() {
    if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(function() {});
  },

  ms_page_online: function() { return navigator.onLine ? 1 : 0; },

  ms_page_note__deps: ['$MsPage'],
  ms_page_note: function(text, sticky) { MsPage.note(UTF8ToString(text), !!sticky); },

  ms_page_controls__deps: ['$MsPage'],
  ms_page_controls: function(live, fire, reload, pause, stickShown, stickX, stickY, knobX, knobY, radius, firing) {
    var rect = function(pointer) { return Array.prototype.slice.call(HEAPF32.subarray(pointer >> 2, (pointer >> 2) + 4)); };
    var state = [live, rect(fire), rect(reload), rect(pause), stickShown, stickX, stickY, knobX, knobY, radius, firing];
    var key = JSON.stringify(state);
    if (key === MsPage.shown) return;
    MsPage.shown = key;
    if (!MsPage.controls) {
      MsPage.controls = {root: MsPage.element('controls'), fire: MsPage.element('fire'), reload: MsPage.element('reload'),
                         pause: MsPage.element('pause'), stick: MsPage.element('stick'), knob: MsPage.element('knob')};
    }
    var c = MsPage.controls;
    if (!c.root) return;
    c.root.hidden = !live;
    if (!live) return;
    MsPage.place(c.fire, state[1]);
    MsPage.place(c.reload, state[2]);
    MsPage.place(c.pause, state[3]);
    c.fire.classList.toggle('held', !!firing);
    c.stick.hidden = c.knob.hidden = !stickShown;
    if (stickShown) {
      MsPage.place(c.stick, [stickX - radius, stickY - radius, 2 * radius, 2 * radius]);
      var knob = radius * 0.45;
      MsPage.place(c.knob, [knobX - knob, knobY - knob, 2 * knob, 2 * knob]);
    }
  },

  ms_page_frame_times__deps: ['$MsPage'],
  ms_page_frame_times: function(stepMs, drawMs) {
    var f = MsPage.frames;
    f.count += 1;
    f.stepMs = stepMs;
    f.drawMs = drawMs;
    f.worstStepMs = Math.max(f.worstStepMs, stepMs);
    f.recent.push(stepMs + drawMs);
    if (f.recent.length > 120) f.recent.shift();
    Module['frames'] = f;
  },

  ms_page_renderer_ready: function() { Module['drawsFrames'] = true; },

  ms_page_autoplay_done: function(status) { Module['autoplayStatus'] = status; },
};

mergeInto(LibraryManager.library, LibraryMsPage);
