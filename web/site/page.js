// The page around the game: its settings for the game's script, the notes it shows, full screen
// and landscape on the first tap, and the service worker that keeps every file for off-line play.
'use strict';

(function() {
  const notes = document.getElementById('notes');
  const noteSeconds = 4;

  // A line over the game; a sticky one stays until tapped away.
  function note(text, sticky) {
    const line = document.createElement('div');
    line.textContent = text;
    if (sticky) {
      line.className = 'sticky';
      line.style.pointerEvents = 'auto';
      line.addEventListener('click', () => line.remove());
    }
    notes.appendChild(line);
    if (!sticky) setTimeout(() => line.remove(), noteSeconds * 1000);
  }

  // ?autoplay=SEED&missions=N: the bot plays instead of a player (missions default to 10);
  // ?bench=firefight: the game's speed in this browser, on the console.
  const query = new URLSearchParams(location.search);
  const autoplay = query.get('autoplay');
  const gameArguments = autoplay !== null ? ['autoplay', autoplay, query.get('missions') || '10']
                      : query.get('bench') === 'firefight' ? ['bench'] : [];

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: gameArguments,
    note: note,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    postRun: [() => document.getElementById('loading').remove()],
  };

  // Full screen and landscape need a tap; the first one asks, where the browser allows it. The
  // browser is also asked to keep the saved progress when its storage runs short.
  function firstTap() {
    const root = document.documentElement;
    if (document.fullscreenEnabled && !document.fullscreenElement && root.requestFullscreen) {
      root.requestFullscreen({navigationUI: 'hide'})
          .then(() => screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null)
          .catch(() => {});
    }
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  }
  window.addEventListener('touchend', firstTap, {once: true, capture: true});

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((error) => console.warn('missionshooter: no off-line copy: ' + error));
    });
  }
})();
