// A static file server for the built site, on 127.0.0.1 only, to try the game in
// a browser, and to serve it to the browser tests and the benchmark.
//
//   node web/tools/serve.mjs [FOLDER] [--port N]     (port 0: any free port)
//
// It serves files as a plain web host does: the right content types (browsers
// refuse to stream-compile WebAssembly without application/wasm), the Brotli
// copy the site keeps beside a file (FILE.br) when the browser accepts br, gzip
// when it accepts that, and validators (ETag, Last-Modified) with `no-cache`, so
// the browser asks again each time and the service worker, not the HTTP cache,
// decides what runs offline.

import { createServer } from "node:http";
import { createReadStream, promises as fs } from "node:fs";
import { createGzip } from "node:zlib";
import { extname, join, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

export const kContentTypes = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".css": "text/css; charset=utf-8",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
    ".txt": "text/plain; charset=utf-8",
    ".data": "application/octet-stream",
    ".ttf": "font/ttf",
};
const kCompressible = new Set([".html", ".js", ".mjs", ".wasm", ".json", ".webmanifest", ".css", ".svg", ".txt", ".data", ".ttf"]);

export function contentType(path) {
    return kContentTypes[extname(path).toLowerCase()] ?? "application/octet-stream";
}

export function compressible(path) {
    return kCompressible.has(extname(path).toLowerCase());
}

// The file a request path names inside `root`, or null when the path is malformed
// or leaves the folder. A folder's own path serves its index.html.
export function fileFor(root, urlPath) {
    let path;
    try {
        path = decodeURIComponent(new URL(urlPath, "http://site").pathname);
    } catch {
        return null;
    }
    if (path.includes("\0")) return null;
    if (path.endsWith("/")) path += "index.html";
    const base = resolve(root);
    const file = resolve(join(base, path));
    return file.startsWith(base + sep) ? file : null;
}

function accepts(request, encoding) {
    return new RegExp(`\\b${encoding}\\b`).test(request.headers["accept-encoding"] ?? "");
}

// The body to send for `file`: its Brotli copy when there is one, no older
// than the file (a file changed since the site was built has a stale copy),
// and the browser takes it; else the file itself, gzipped on the way if the
// browser takes that.
async function encodingFor(request, file, info) {
    if (!compressible(file)) return { encoding: null, path: file };
    if (accepts(request, "br")) {
        const copy = await fs.stat(`${file}.br`).catch(() => null);
        if (copy?.isFile() && copy.mtimeMs >= info.mtimeMs) return { encoding: "br", path: `${file}.br`, size: copy.size };
    }
    return { encoding: accepts(request, "gzip") ? "gzip" : null, path: file };
}

async function answer({ root, cacheControl }, request, response, traffic) {
    if (request.method !== "GET" && request.method !== "HEAD") {
        response.writeHead(405, { Allow: "GET, HEAD" }).end();
        return;
    }
    const file = fileFor(root, request.url);
    const info = file ? await fs.stat(file).catch(() => null) : null;
    if (!info?.isFile()) {
        response.writeHead(404, { "Content-Type": "text/plain; charset=utf-8" }).end("not found\n");
        return;
    }
    const tag = `W/"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
    const headers = {
        "Content-Type": contentType(file),
        "Cache-Control": cacheControl,
        ETag: tag,
        "Last-Modified": info.mtime.toUTCString(),
        Vary: "Accept-Encoding",
        "X-Content-Type-Options": "nosniff",
    };
    if (request.headers["if-none-match"] === tag) {
        response.writeHead(304, headers).end();
        return;
    }
    const { encoding, path, size } = await encodingFor(request, file, info);
    if (encoding) headers["Content-Encoding"] = encoding;
    if (encoding !== "gzip") headers["Content-Length"] = size ?? info.size;
    response.writeHead(200, headers);
    if (request.method === "HEAD") {
        response.end();
        return;
    }
    const body = createReadStream(path);
    body.on("error", () => response.destroy());
    const sent = encoding === "gzip" ? body.pipe(createGzip()) : body;
    sent.on("data", (chunk) => traffic.count(request.url, chunk.length));
    sent.pipe(response);
}

// The bytes of the bodies sent, by request path, as a host's traffic report
// counts them: what a visit really costs over the network; and the requests
// that reached the host, by path, answered or not.
class Traffic {
    byPath = new Map();
    requestsByPath = new Map();

    count(path, bytes) {
        this.byPath.set(path, (this.byPath.get(path) ?? 0) + bytes);
    }

    asked(path) {
        this.requestsByPath.set(path, (this.requestsByPath.get(path) ?? 0) + 1);
    }

    get bytes() {
        return [...this.byPath.values()].reduce((a, b) => a + b, 0);
    }

    reset() {
        this.byPath.clear();
        this.requestsByPath.clear();
    }
}

// Serves `root` on 127.0.0.1:`port`; resolves to {url, port, traffic, close()}.
// `cacheControl` is sent with every file: by default the browser checks each
// time; a host that lets it keep files for a while ("max-age=3600") is what the
// service worker's updates must survive. `gate(path)`, when given, is awaited
// before each request is answered: a test holds a file back with it, as a slow
// network would.
export function startServer({ root, port = 0, host = "127.0.0.1", cacheControl = "no-cache", log = () => {}, gate = async () => {} }) {
    const traffic = new Traffic();
    const server = createServer((request, response) => {
        traffic.asked(request.url);
        gate(request.url)
            .then(() => answer({ root, cacheControl }, request, response, traffic))
            .then(() => log(`${request.method} ${request.url} ${response.statusCode}`))
            .catch((error) => {
                log(`${request.method} ${request.url} failed: ${error.message}`);
                if (!response.headersSent) response.writeHead(500).end();
                else response.destroy();
            });
    });
    const sockets = new Set();
    server.on("connection", (socket) => {
        sockets.add(socket);
        socket.on("close", () => sockets.delete(socket));
    });
    return new Promise((resolveStart, rejectStart) => {
        server.once("error", rejectStart);
        server.listen(port, host, () => {
            const bound = server.address().port;
            resolveStart({
                url: `http://${host}:${bound}/`,
                port: bound,
                traffic,
                // Ends kept-alive connections too, so a closed server is really gone.
                close: () =>
                    new Promise((done) => {
                        server.close(() => done());
                        for (const socket of sockets) socket.destroy();
                    }),
            });
        });
    });
}

function parseArguments(args) {
    const options = { root: "build-web/site", port: 8080 };
    for (let i = 0; i < args.length; ++i) {
        if (args[i] === "--port") {
            const port = Number(args[++i]);
            if (!Number.isInteger(port) || port < 0 || port > 65535) throw new Error(`bad port: ${args[i]}`);
            options.port = port;
        } else if (args[i].startsWith("--")) {
            throw new Error(`unknown option: ${args[i]}`);
        } else {
            options.root = args[i];
        }
    }
    return options;
}

async function main() {
    let options;
    try {
        options = parseArguments(process.argv.slice(2));
    } catch (error) {
        console.error(`serve: ${error.message}\nusage: serve.mjs [FOLDER] [--port N]`);
        process.exit(2);
    }
    const info = await fs.stat(options.root).catch(() => null);
    if (!info?.isDirectory()) {
        console.error(`serve: no site folder at ${options.root} (make web builds it)`);
        process.exit(1);
    }
    const server = await startServer({ root: options.root, port: options.port, log: (line) => console.log(line) });
    console.log(`serving ${options.root} at ${server.url} (Ctrl-C stops)`);
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) main();
