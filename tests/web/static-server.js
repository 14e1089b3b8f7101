// A static file server for the browser build (scripts/run-game.sh --web and
// the browser tests): serves one folder (127.0.0.1 unless another host is
// given) with the types a browser wants.
// `node static-server.js DIR [PORT] [HOST]` prints its address.
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".json": "application/json", ".webmanifest": "application/manifest+json", ".png": "image/png",
  ".gz": "application/octet-stream", ".data": "application/octet-stream"
};

function serve(folder, port, host = "127.0.0.1") {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    if (name.endsWith("/")) name += "index.html";
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || path.basename(file).startsWith(".")) {
      response.writeHead(404);
      response.end();
      return;
    }
    fs.stat(file, (error, stat) => {
      if (error || !stat.isFile()) {
        response.writeHead(404);
        response.end("not found");
        return;
      }
      response.writeHead(200, {
        "Content-Type": types[path.extname(file)] || "application/octet-stream",
        "Content-Length": stat.size,
        "Cache-Control": "no-cache"
      });
      fs.createReadStream(file).pipe(response);
    });
  });
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

module.exports = { serve };

if (require.main === module) {
  const folder = process.argv[2] || "build/web";
  const port = Number(process.argv[3] || 8080);
  const host = process.argv[4] || "127.0.0.1";
  serve(folder, port, host).then((server) => {
    const shown = host === "0.0.0.0" ? "127.0.0.1" : host;
    console.log(`vellmoor: serving ${folder} on http://${shown}:${server.address().port}/ (Ctrl-C stops)`);
    if (host === "0.0.0.0") console.log("vellmoor: from a phone on the same network: http://THIS-MACHINE'S-ADDRESS:" + server.address().port + "/");
  });
}
