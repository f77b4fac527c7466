// The game's tables of texts as the build's tools read them: one object per
// language code ("en": {"page.title": ...}), every text with the tables' two
// escapes, \n and \\, undone as the game undoes them (content/text_table.cpp).
import { readFileSync, readdirSync } from "node:fs";
import { basename, join } from "node:path";

const unescape = (raw) => raw.replace(/\\(n|\\)/g, (_, c) => (c === "n" ? "\n" : "\\"));

export function readTable(path) {
    const table = {};
    for (const line of readFileSync(path, "utf8").split("\n")) {
        const trimmed = line.trim();
        const equals = trimmed.indexOf("=");
        if (trimmed === "" || trimmed.startsWith("#") || equals < 0) continue;
        table[trimmed.slice(0, equals).trim()] = unescape(trimmed.slice(equals + 1).trim());
    }
    return table;
}

export function readTables(folder) {
    const tables = {};
    for (const file of readdirSync(folder).filter((f) => f.endsWith(".txt")).sort())
        tables[basename(file, ".txt")] = readTable(join(folder, file));
    return tables;
}

// The characters a table writes in, each once.
export const charactersOf = (table) => new Set([...Object.values(table).join("")].filter((c) => c !== "\n"));

// "U+0100-024F,U+0370-03FF,U+2116": a test of a character against those ranges.
export function inRanges(list) {
    const ranges = list.split(",").filter(Boolean).map((range) => {
        const match = /^U\+([0-9A-Fa-f]+)(?:-([0-9A-Fa-f]+))?$/.exec(range.trim());
        if (!match) throw new Error(`not a range of characters: ${range}`);
        return [parseInt(match[1], 16), parseInt(match[2] ?? match[1], 16)];
    });
    return (c) => ranges.some(([first, last]) => c.codePointAt(0) >= first && c.codePointAt(0) <= last);
}
