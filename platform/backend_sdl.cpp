// The window backend (SDL2). Placeholder until the window is written.
#include "platform/backend.h"

namespace plat {
Backend* creer_backend_fenetre() { return nullptr; }
}  // namespace plat
