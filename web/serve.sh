#!/bin/sh
# Serves web/dist/ on 127.0.0.1 for a try: web/serve.sh [port] (8000 by default).
cd "$(dirname "$0")/dist" || { echo "web/dist/ manque : lancer d'abord web/build.sh" >&2; exit 1; }
PORT=${1:-8000}
echo "http://127.0.0.1:$PORT/  (?adapter=ega|cga, ?speed=F, ?seed=N, ?mute)"
exec python3 -m http.server --bind 127.0.0.1 "$PORT"
