// Times frames of @resvg/resvg-js for bench_svg_render: prints one line per
// frame, its time in seconds.
//   node resvg_frame.js render|parse FILE WIDTH HEIGHT COUNT
// render parses once and renders COUNT times; parse parses and renders
// each time. The document is fitted to WIDTH; system fonts are not loaded
// (the documents have no text). With --expose-gc, garbage of earlier frames
// is collected between the times.
'use strict';
const fs = require('fs');
const path = require('path');
const { Resvg } = require(path.join(__dirname, 'node_modules', '@resvg', 'resvg-js'));

const [mode, file, width, , count] = process.argv.slice(2);
const svg = fs.readFileSync(file);
const options = { fitTo: { mode: 'width', value: Number(width) }, font: { loadSystemFonts: false } };
const frames = Number(count);
const times = new Array(frames);
let image = null;
// One frame first, outside the times, as the other engines do.
const loaded = new Resvg(svg, options);
image = loaded.render();
for (let i = 0; i < frames; i++) {
    // Garbage from earlier frames is collected outside the times.
    if (global.gc)
        global.gc();
    const start = process.hrtime.bigint();
    if (mode === 'parse')
        image = new Resvg(svg, options).render();
    else
        image = loaded.render();
    times[i] = Number(process.hrtime.bigint() - start) / 1e9;
}
if (!image || image.width === 0)
    process.exit(1);
process.stdout.write(times.join('\n') + '\n');
