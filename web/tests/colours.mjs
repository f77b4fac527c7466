// Colour tests for the pixels of known screen elements: a button's face, the
// cream of the title, the backdrop. Loose on purpose: they tell a drawn element
// from a blank or black canvas, not one shade from another.

export const isGreen = (c) => c.g > c.r + 25 && c.g > c.b + 15;
export const isCream = (c) => c.r > 225 && c.g > 210 && c.b > 170;

export function differs(a, b, by = 30) {
    return Math.abs(a.r - b.r) > by || Math.abs(a.g - b.g) > by || Math.abs(a.b - b.b) > by;
}

// The share of the pixels on a line through `centre` (from -reach to +reach CSS
// pixels, across or down) for which `test` holds.
export function shareOnLine(picture, centre, { reach, across = true }, test) {
    let hits = 0;
    let count = 0;
    for (let d = -reach; d <= reach; d += 1) {
        const point = across ? { x: centre.x + d, y: centre.y } : { x: centre.x, y: centre.y + d };
        if (test(picture.colourAt(point, 0))) ++hits;
        ++count;
    }
    return hits / count;
}
