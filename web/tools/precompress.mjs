// Writes FILE.br beside each named file of the site: Brotli at its highest
// quality, done once when the site is built, for hosts that send a file's .br
// to browsers that accept it (web/tools/serve.mjs does). A quarter smaller
// than gzip for the module.
//
//   node web/tools/precompress.mjs SITE_FOLDER FILE...

import { readFileSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants } from "node:zlib";

export function brotli(bytes) {
    return brotliCompressSync(bytes, {
        params: {
            [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
            [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
        },
    });
}

function main() {
    const [site, ...files] = process.argv.slice(2);
    if (!site || files.length === 0) {
        console.error("usage: precompress.mjs SITE_FOLDER FILE...");
        process.exit(2);
    }
    for (const name of files) {
        const path = join(site, name);
        writeFileSync(`${path}.br`, brotli(readFileSync(path)));
    }
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) main();
