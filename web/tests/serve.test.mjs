// The static server: what a browser needs from it (content types, compression,
// revalidation) and what it must never do (serve a file outside its folder).

import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { request } from "node:http";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, utimesSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { execFileSync } from "node:child_process";
import { brotliCompressSync, brotliDecompressSync, gunzipSync } from "node:zlib";

import { startServer } from "../tools/serve.mjs";

let folder;
let server;
const kWasm = Buffer.from([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00]);
const kScript = "console.log('checkers');\n".repeat(50);

// A raw request, so paths reach the server exactly as written (no URL clean-up).
function get(path, { method = "GET", headers = {}, port = server.port } = {}) {
    return new Promise((resolve, reject) => {
        const r = request({ host: "127.0.0.1", port, path, method, headers }, (response) => {
            const chunks = [];
            response.on("data", (c) => chunks.push(c));
            response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
        });
        r.on("error", reject);
        r.end();
    });
}

before(async () => {
    folder = mkdtempSync(join(tmpdir(), "checkers-serve-"));
    const site = join(folder, "site");
    mkdirSync(join(site, "icons"), { recursive: true });
    writeFileSync(join(site, "index.html"), "<!doctype html><title>checkers</title>");
    writeFileSync(join(site, "checkers.js"), kScript);
    writeFileSync(join(site, "checkers.js.br"), brotliCompressSync(kScript));
    // A page changed after its copy was made: the copy is stale.
    writeFileSync(join(site, "stale.html"), "<p>new</p>");
    writeFileSync(join(site, "stale.html.br"), brotliCompressSync("<p>old</p>"));
    utimesSync(join(site, "stale.html.br"), new Date(2000, 0, 1), new Date(2000, 0, 1));
    writeFileSync(join(site, "checkers.wasm"), kWasm);
    writeFileSync(join(site, "manifest.webmanifest"), "{}");
    writeFileSync(join(site, "icons", "icon 192.png"), "png");
    writeFileSync(join(folder, "secret.txt"), "not for the web");
    server = await startServer({ root: site });
});

after(async () => {
    await server.close();
    rmSync(folder, { recursive: true, force: true });
});

describe("content types", () => {
    const cases = [
        ["/", "text/html; charset=utf-8"],
        ["/index.html", "text/html; charset=utf-8"],
        ["/checkers.js", "text/javascript; charset=utf-8"],
        ["/checkers.wasm", "application/wasm"],
        ["/manifest.webmanifest", "application/manifest+json"],
        ["/icons/icon%20192.png", "image/png"],
    ];
    for (const [path, type] of cases) {
        test(`${path} is ${type}`, async () => {
            const r = await get(path);
            assert.equal(r.status, 200);
            assert.equal(r.headers["content-type"], type);
        });
    }
});

describe("paths that leave the folder or make no sense are refused", () => {
    const cases = ["/../secret.txt", "/%2e%2e/secret.txt", "/..%2fsecret.txt", "/icons/../../secret.txt",
        "/index.html%00.png", "/%E0%A4%A", "/missing.js", "/icons"];
    for (const path of cases) {
        test(path, async () => {
            const r = await get(path);
            assert.equal(r.status, 404);
            assert.ok(!r.body.toString().includes("not for the web"));
        });
    }
});

test("the browser gets gzip when it accepts it, and the same bytes unpacked", async () => {
    const packed = await get("/checkers.wasm", { headers: { "accept-encoding": "gzip, deflate, br" } });
    assert.equal(packed.headers["content-encoding"], "gzip");
    assert.deepEqual(gunzipSync(packed.body), kWasm);
    const plain = await get("/checkers.js");
    assert.equal(plain.headers["content-encoding"], undefined);
    assert.equal(plain.body.toString(), kScript);
    assert.equal(Number(plain.headers["content-length"]), kScript.length);
});

describe("the Brotli copy beside a file goes to browsers that accept br, gzip or the file itself to the others", () => {
    const cases = [
        ["/checkers.js", "gzip, deflate, br", "br"],
        ["/checkers.js", "br", "br"],
        ["/checkers.js", "gzip, deflate", "gzip"],
        ["/checkers.js", "", undefined],
        ["/checkers.wasm", "gzip, deflate, br", "gzip"],
        ["/checkers.wasm", "br", undefined],
        ["/stale.html", "gzip, deflate, br", "gzip"],
    ];
    const unpack = { br: brotliDecompressSync, gzip: gunzipSync, undefined: (b) => b };
    for (const [path, accepted, encoding] of cases) {
        test(`${path} to "${accepted}": ${encoding ?? "as it is"}`, async () => {
            const r = await get(path, { headers: { "accept-encoding": accepted } });
            assert.equal(r.status, 200);
            assert.equal(r.headers["content-encoding"], encoding);
            const file = { "/checkers.js": Buffer.from(kScript), "/checkers.wasm": kWasm, "/stale.html": Buffer.from("<p>new</p>") };
            assert.deepEqual(unpack[encoding](r.body), file[path]);
            if (encoding !== "gzip") assert.equal(Number(r.headers["content-length"]), r.body.length);
        });
    }
});

test("the site's Brotli copies unpack to the files they stand beside", () => {
    const site = join(folder, "precompressed");
    mkdirSync(site);
    const files = { "index.html": "<!doctype html>".repeat(40), "checkers.wasm": Buffer.concat([kWasm, Buffer.alloc(5000, 7)]) };
    for (const [name, body] of Object.entries(files)) writeFileSync(join(site, name), body);
    execFileSync("node", [fileURLToPath(new URL("../tools/precompress.mjs", import.meta.url)), site, ...Object.keys(files)]);
    for (const [name, body] of Object.entries(files)) {
        const copy = readFileSync(join(site, `${name}.br`));
        assert.ok(copy.length < Buffer.from(body).length, `${name}.br is no smaller than ${name}`);
        assert.deepEqual(brotliDecompressSync(copy), Buffer.from(body));
    }
});

test("pictures are sent as they are, even to a browser that accepts gzip", async () => {
    const r = await get("/icons/icon%20192.png", { headers: { "accept-encoding": "gzip" } });
    assert.equal(r.headers["content-encoding"], undefined);
    assert.equal(r.body.toString(), "png");
});

test("files are revalidated, not kept: no-cache, and 304 for an unchanged file", async () => {
    const first = await get("/checkers.js");
    assert.equal(first.headers["cache-control"], "no-cache");
    assert.ok(first.headers.etag);
    const again = await get("/checkers.js", { headers: { "if-none-match": first.headers.etag } });
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
});

test("HEAD has the headers and no body; other methods are refused", async () => {
    const head = await get("/index.html", { method: "HEAD" });
    assert.equal(head.status, 200);
    assert.equal(head.body.length, 0);
    const post = await get("/index.html", { method: "POST" });
    assert.equal(post.status, 405);
});

test("a server told to let files be kept says so on every file", async () => {
    const keeping = await startServer({ root: join(folder, "site"), cacheControl: "max-age=3600" });
    try {
        const r = await get("/checkers.js", { port: keeping.port });
        assert.equal(r.status, 200);
        assert.equal(r.headers["cache-control"], "max-age=3600");
    } finally {
        await keeping.close();
    }
});
