// Prints, as one JSON object, the site's fonts each language's table of texts
// needs ("ru": ["fonts/A.ttf", "fonts/A-Bold.ttf"]): the page fetches them
// beside the module for a game in that language, whose first screen would
// otherwise wait for them. Called by assemble_site.cmake with the tables'
// folder and each font as path=ranges (U+0400-052F,U+0370-03FF).
import { charactersOf, inRanges, readTables } from "./text_tables.mjs";

const [folder, ...fonts] = process.argv.slice(2);
const sites = fonts.map((font) => {
    const equals = font.indexOf("=");
    return { path: font.slice(0, equals), has: inRanges(font.slice(equals + 1)) };
});
const needs = {};
for (const [code, table] of Object.entries(readTables(folder))) {
    const characters = [...charactersOf(table)];
    const wanted = sites.filter(({ has }) => characters.some(has)).map(({ path }) => path);
    if (wanted.length > 0) needs[code] = wanted;
}
process.stdout.write(JSON.stringify(needs));
