// The sheet to play from and "Összevetés" on the page. Printing gives the sheet to play from, as
// the window's print does: the paper module (duskarn_paper) lays each page out, lengths in tenths
// of a millimetre and sizes in tenths of a point, and this draws it as SVG, one A4 page each.
// Loaded only when the player first prints or compares; from then on the browser's own print
// draws the character shown too. Its one export is the default, so that no name of it stands in
// the script a first visit loads.
//
//   setUpPrinting({character, callsOf, inboxBytes})
//     → {print(texts), compare(texts), fileName(text), copy(text)}
//     character()   the character text of the one shown
//     callsOf       core.js's way of calling a module of ours
//     inboxBytes    the most a module takes in one call
//   print(texts)    prints the characters (the one shown without texts), one page each; throws
//                   when the pages cannot be drawn (print_commands.js then tells, and prints the
//                   screen)
//   compare(texts)  {rows} of "Összevetés" (see characters.js), or {error} for too many; throws
//                   when the paper module cannot be loaded
//   fileName(text)  what "Letöltés" names the text's file; copy(text) "Másolat" of a kept text,
//                   {text} or {error}: rarely asked for, so they come with the paper module

const svgSpace = 'http://www.w3.org/2000/svg';
const mmPerPoint = 25.4 / 72; // sizes come in tenths of a point, lengths in tenths of a mm
const encoder = new TextEncoder();

function drawPlaySheets(pages) {
  let sheets = document.getElementById('PlaySheets');
  if (!sheets) {
    sheets = document.createElement('div');
    sheets.id = 'PlaySheets';
    sheets.className = 'play-sheets';
    document.body.append(sheets);
  }
  const shape = (tag, attributes) => {
    const made = document.createElementNS(svgSpace, tag);
    for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
    return made;
  };
  sheets.replaceChildren(...pages.map(({ texts, lines, frames }) => {
    const svg = shape('svg', { viewBox: '0 0 2100 2970', class: 'play-sheet' });
    for (const [x1, y1, x2, y2] of lines) svg.append(shape('line', { x1, y1, x2, y2 }));
    for (const [x, y, width, height] of frames) {
      svg.append(shape('rect', { x, y, width, height }));
    }
    for (const [x, y, size, bold, right, text] of texts) {
      const line = shape('text', { x, y, 'font-size': size * mmPerPoint });
      if (bold) line.setAttribute('font-weight', 'bold');
      if (right) line.setAttribute('text-anchor', 'end');
      line.textContent = text;
      svg.append(line);
    }
    return svg;
  }));
}

export default async function setUpPrinting({ character, callsOf, inboxBytes }) {
  // A module that stops is dropped, with the pages it drew: the browser then prints the screen.
  let paper = null; // its calls, once loaded
  let loading = null; // the one load under way, however many ask at once
  const failed = () => {
    paper = null;
    loading = null;
    document.getElementById('PlaySheets')?.remove();
  };
  const load = () => {
    loading ??= import('./duskarn_paper.js')
      .then(({ default: loadDuskarnPaper }) => loadDuskarnPaper())
      .then((module) => (paper = callsOf(module, ['playSheets', 'compare', 'fileName', 'copy'],
        failed)))
      .catch((error) => {
        failed();
        throw error;
      });
    return loading;
  };
  await load();
  let drawn = null; // the pages drawn for the print under way, if any
  addEventListener('beforeprint', () => {
    if (!drawn && paper) drawPlaySheets(JSON.parse(paper.playSheets(character())));
  });
  addEventListener('afterprint', () => { drawn = null; });
  return {
    async print(texts = [character()]) {
      try {
        const calls = await load();
        drawn = texts.flatMap((text) => JSON.parse(calls.playSheets(text)));
        drawPlaySheets(drawn);
      } catch (error) {
        drawn = null;
        throw error;
      }
      print();
    },
    async fileName(text) {
      return (await load()).fileName(text);
    },
    async copy(text) {
      return JSON.parse((await load()).copy(text));
    },
    async compare(texts) {
      const joined = texts.join('\0');
      if (encoder.encode(joined).length >= inboxBytes) {
        return { error: 'Ennyi karakter együtt túl hosszú az összevetéshez: válassz kevesebbet.' };
      }
      return { rows: JSON.parse((await load()).compare(joined)) };
    },
  };
}
