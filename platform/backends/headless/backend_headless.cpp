// The headless backend: no window and no sound device. Time is the machine's
// virtual clock; SIGINT and SIGTERM end the run at the next wait.
#include <signal.h>

#include <csignal>

#include "platform/backends/backend.h"

namespace plat {
namespace {

volatile std::sig_atomic_t signal_recu = 0;

// The first signal asks for a clean end at the next wait; a second one,
// should the program never wait again, ends it the usual way.
extern "C" void sur_signal(int sig) {
  if (signal_recu) {
    std::signal(sig, SIG_DFL);
    std::raise(sig);
  }
  signal_recu = 1;
}

class Headless : public Backend {
 public:
  bool ouvrir(int, int, const Options&) override { return true; }
  void fermer() override {}
  bool attendre(double) override { return !signal_recu; }
  void presenter(const uint8_t*, int, int, const uint32_t*, int, const std::vector<Rect>&) override {}
  void son(unsigned) override {}
};

}  // namespace

// Also true after a signal arrived during a blocking read of standard input.
bool signal_de_fin() { return signal_recu != 0; }

Backend* creer_backend_headless() {
  struct sigaction sa = {};
  sa.sa_handler = sur_signal;  // no SA_RESTART: a read of stdin returns EINTR
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  signal_recu = 0;
  return new Headless();
}

}  // namespace plat
