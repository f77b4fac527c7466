// Prints the page's own texts from the game's tables of texts as one JSON
// object, a member per language ("en": {"page.title": ...}): the keys page.*
// and the loading screen's. Called by assemble_site.cmake with the tables' folder.
import { readFileSync, readdirSync } from "node:fs";
import { basename, join } from "node:path";

const folder = process.argv[2];
const wanted = (key) => key.startsWith("page.") || key === "loader.title" || key === "loader.status";
// The tables' two escapes, \n and \\, as the game reads them (content/text_table.cpp).
const unescape = (raw) => raw.replace(/\\(n|\\)/g, (_, c) => (c === "n" ? "\n" : "\\"));

const texts = {};
for (const file of readdirSync(folder).filter((f) => f.endsWith(".txt")).sort()) {
    const own = {};
    for (const line of readFileSync(join(folder, file), "utf8").split("\n")) {
        const trimmed = line.trim();
        const equals = trimmed.indexOf("=");
        if (trimmed === "" || trimmed.startsWith("#") || equals < 0) continue;
        const key = trimmed.slice(0, equals).trim();
        if (wanted(key)) own[key] = unescape(trimmed.slice(equals + 1).trim());
    }
    texts[basename(file, ".txt")] = own;
}
// Written into a script element: no "</script>" may end it early.
process.stdout.write(JSON.stringify(texts).replace(/</g, "\\u003c"));
