// A game stand-in for the store's crash tests: plays frames against a preferences file until it is
// killed, or for a given number of frames before quitting normally. Continues from the frame the
// file holds. Writes "commit F" before each frame's commit and "flushed F" after each flush, so the
// test knows which frames may and which must be on disk.
//
// Frame F: every tenth frame starts with DeleteAll; then k0..k19 = F, t<F % 10> = F, and the long
// string s (spanning several database pages) = 3000 times the letter 'a' + F % 26.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/store/PrefStore.h"
#include "platform/store/SqlitePrefPersistence.h"

namespace {

void PlayFrame(ms::PrefStore& store, int frame) {
  if (frame % 10 == 0) store.DeleteAll();
  for (int k = 0; k < 20; ++k) store.SetInt("k" + std::to_string(k), frame);
  store.SetInt("t" + std::to_string(frame % 10), frame);
  store.SetString("s", std::string(3000, static_cast<char>('a' + frame % 26)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: prefs_kill_child DATABASE [FRAMES]\n");
    return 2;
  }
  auto opened = ms::SqlitePrefPersistence::Open(argv[1]);
  for (const std::string& notice : opened.notices) std::fprintf(stderr, "%s\n", notice.c_str());
  ms::PrefStore store(std::move(opened.persistence));

  const int first = store.GetInt("k0", -1) + 1;
  const long frames = argc == 3 ? std::atol(argv[2]) : -1;
  for (int frame = first; frames < 0 || frame < first + frames; ++frame) {
    PlayFrame(store, frame);
    std::printf("commit %d\n", frame);
    std::fflush(stdout);
    store.CommitFrame();
    if (frame % 50 == 49) {
      store.Flush();
      std::printf("flushed %d\n", frame);
      std::fflush(stdout);
    }
  }
  return 0;
}
