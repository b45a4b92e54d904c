// The page's side of the program: each function does one thing to the page, or reads one thing
// from it, for the C++ front end (web/PageCalls.h declares them). Elements are named by small
// numbers, a control's (its place among the ids pageFind was given) or a row's place in the work list;
// texts come as UTF-8, a pointer and a length. The page's events reach the program through the
// functions it exports, with numbers too.
addToLibrary({
  $TarvonaPage: {
    controls: [], // the form's controls, by number
    list: null, // the work list, and its rows as the program last laid them out
    rows: null,
    leaving: null, // a row gone from the list that holds the focus until it moves
    shownOver: null, // a text shown over a control
    // The rows the page was made with are taken from it only when first needed.
    rowsOf() {
      if (TarvonaPage.rows === null) {
        TarvonaPage.rows = [...TarvonaPage.list.children];
      }
      return TarvonaPage.rows;
    },
    // A row gone from the list that held the focus, taken away now.
    dropLeaving() {
      if (TarvonaPage.leaving !== null) {
        TarvonaPage.leaving.remove();
        TarvonaPage.leaving = null;
      }
    },
    text: (pointer, length) => UTF8ToString(pointer, length),
    focus: (element) => element.focus({ preventScroll: true }),
  },

  // Finds the elements of the ids (each ended by a line break) and names each by its place
  // among them; gives the place of the first the page has none of, or -1. A label stands for
  // the control it labels.
  pageFind__deps: ['$TarvonaPage', '$UTF8ToString'],
  pageFind: (ids, length) => {
    const controls = TarvonaPage.controls;
    for (const id of TarvonaPage.text(ids, length).split('\n').slice(0, -1)) {
      const element = document.getElementById(id);
      if (element === null) {
        return controls.length;
      }
      controls.push(element.control || element);
    }
    return -1;
  },

  // Hands the page's events to the program: the work list's, the authors' and the restart
  // button's, every key, pointer and click on the page (seen first, before the control
  // under them), and the window's resizing.
  pageListen__deps: ['$TarvonaPage', '$stackSave', '$stackRestore', '$stringToUTF8OnStack', 'tarvonaListClicked', 'tarvonaListKeyDown', 'tarvonaListFocused',
    'tarvonaKeyPressed', 'tarvonaPointerDown', 'tarvonaClicked', 'tarvonaAuthorChanged', 'tarvonaRestartPressed',
    'tarvonaViewportChanged'],
  pageListen: (list, frame, restart) => {
    const page = TarvonaPage;
    const controls = page.controls;
    page.list = controls[list];
    const rowOf = (target) => page.rowsOf().indexOf(target.closest('[role=option]'));
    page.list.addEventListener('click', (event) => _tarvonaListClicked(rowOf(event.target)));
    // The row the focus went to, -1 for the list itself, -2 for a row gone from it.
    page.list.addEventListener('focusin', (event) => {
      const row = page.rowsOf().indexOf(event.target);
      _tarvonaListFocused(event.target === page.list ? -1 : row === -1 ? -2 : row);
    });
    // A key by its value, unless a modifier is held with it.
    page.list.addEventListener('keydown', (event) => {
      if (event.altKey || event.ctrlKey || event.metaKey) {
        return;
      }
      const stack = stackSave();
      const taken = _tarvonaListKeyDown(stringToUTF8OnStack(event.key), event.timeStamp);
      stackRestore(stack);
      if (taken) {
        event.preventDefault();
      }
    });
    document.addEventListener('keydown', () => _tarvonaKeyPressed(), true);
    for (const input of ['mousedown', 'touchstart']) {
      document.addEventListener(input, () => _tarvonaPointerDown(), true);
    }
    // What was clicked: a control by its number, and a work by its row.
    document.addEventListener('click', (event) => {
      let control = event.target.closest('[role=option], label, button, textarea');
      const row = control === null ? -1 : page.rowsOf().indexOf(control);
      if (control !== null && control.control) {
        control = control.control;
      }
      _tarvonaClicked(row === -1 ? controls.indexOf(control) : list, row);
    }, true);
    controls[frame].addEventListener('change', (event) => {
      const index = Number(event.target.value);
      if (event.target.name === 'Option1' && Number.isInteger(index)) {
        _tarvonaAuthorChanged(index);
      }
    });
    controls[restart].addEventListener('click', () => _tarvonaRestartPressed());
    addEventListener('resize', () => _tarvonaViewportChanged());
  },

  // Has the program called once the page is next drawn.
  pageOnNextFrame__deps: ['tarvonaFocusLog'],
  pageOnNextFrame: () => {
    requestAnimationFrame(() => _tarvonaFocusLog());
  },

  // Has the program's catch-up called after the milliseconds; gives the timer's number.
  pageStartTimer__deps: ['tarvonaCatchUp'],
  pageStartTimer: (milliseconds) => setTimeout(() => _tarvonaCatchUp(), milliseconds),

  // Stops the timer of that number.
  pageStopTimer: (timer) => clearTimeout(timer),

  // Whether the style sheet supports the condition.
  pageStyleSupports__deps: ['$TarvonaPage'],
  pageStyleSupports: (condition, length) => CSS.supports(TarvonaPage.text(condition, length)),

  // The viewport's width or height (innerWidth, innerHeight), in CSS pixels.
  pageViewport__deps: ['$TarvonaPage'],
  pageViewport: (property, length) => window[TarvonaPage.text(property, length)],

  // Places and scales the control (the form) by the style sheet's variables.
  pageFit__deps: ['$TarvonaPage'],
  pageFit: (control, left, top, scale) => {
    const style = TarvonaPage.controls[control].style;
    style.setProperty('--left', left);
    style.setProperty('--top', top);
    style.setProperty('--scale', scale);
  },

  // Marks the control busy or not for assistive technology.
  pageSetBusy__deps: ['$TarvonaPage'],
  pageSetBusy: (control, busy) => TarvonaPage.controls[control].setAttribute('aria-busy', busy ? 'true' : 'false'),

  // The number of the control that has the focus (the list's for one of its rows), or -1.
  pageFocused__deps: ['$TarvonaPage'],
  pageFocused: () => {
    const page = TarvonaPage;
    const focused = document.activeElement;
    const at = page.controls.indexOf(focused);
    return at === -1 && page.list !== null && page.list.contains(focused) ? page.controls.indexOf(page.list) : at;
  },

  // The row of the work list that has the focus; -1 when the list itself has it, -2 elsewhere.
  pageFocusedRow__deps: ['$TarvonaPage'],
  pageFocusedRow: () => {
    const focused = document.activeElement;
    const row = TarvonaPage.rowsOf().indexOf(focused);
    return focused === TarvonaPage.list ? -1 : row === -1 ? -2 : row;
  },

  // Gives the control the focus, or the work list's row when one is named, without scrolling.
  pageFocus__deps: ['$TarvonaPage'],
  pageFocus: (control, row) => TarvonaPage.focus(row === -1 ? TarvonaPage.controls[control] : TarvonaPage.rowsOf()[row]),

  // Checks or unchecks the radio button, which raises no event.
  pageCheck__deps: ['$TarvonaPage'],
  pageCheck: (control, checked) => {
    TarvonaPage.controls[control].checked = checked;
  },

  // Whether the radio button is checked.
  pageChecked__deps: ['$TarvonaPage'],
  pageChecked: (control) => TarvonaPage.controls[control].checked,

  // Shows the text in the text area.
  pageSetText__deps: ['$TarvonaPage'],
  pageSetText: (control, text, length) => {
    TarvonaPage.controls[control].value = TarvonaPage.text(text, length);
  },

  // Scrolls the text area to its end, and brings it into the page's view if asked.
  pageShowEnd__deps: ['$TarvonaPage'],
  pageShowEnd: (control, intoView) => {
    const box = TarvonaPage.controls[control];
    box.scrollTop = box.scrollHeight;
    if (intoView) {
      box.scrollIntoView({ block: 'nearest' });
    }
  },

  // Puts the message in the live region, as an element of its own in place of the one before.
  pageAnnounce__deps: ['$TarvonaPage'],
  pageAnnounce: (control, message, length) => {
    const region = TarvonaPage.controls[control];
    const told = document.createElement('p');
    told.textContent = TarvonaPage.text(message, length);
    // (replaceChildren is newer than some browsers the page runs in.)
    region.textContent = '';
    region.appendChild(told);
  },

  // Replaces the work list's rows from the place on, as many as named, by rows of the texts
  // (each ended by a line break). A row taken away while it holds the focus stays, taking no
  // room and out of the Tab order, until the focus moves on: a focus that fell back to the
  // document would be heard, and lose the keys.
  pageReplaceRows__deps: ['$TarvonaPage'],
  pageReplaceRows: (from, count, texts, length) => {
    const page = TarvonaPage;
    const rows = page.rowsOf();
    const before = from + count < rows.length ? rows[from + count] : null;
    for (const row of rows.splice(from, count)) {
      if (row === document.activeElement) {
        page.dropLeaving();
        page.leaving = row;
        row.className = 'leaving';
        row.tabIndex = -1;
      } else {
        row.remove();
      }
    }
    const added = page.text(texts, length).split('\n').slice(0, -1).map((text) => {
      const row = document.createElement('div');
      row.setAttribute('role', 'option');
      row.textContent = text;
      page.list.insertBefore(row, before);
      return row;
    });
    rows.splice(from, 0, ...added);
  },

  // Takes away the row gone from the list that still held the focus.
  pageDropLeavingRow__deps: ['$TarvonaPage'],
  pageDropLeavingRow: () => TarvonaPage.dropLeaving(),

  // Writes an attribute of the work list's row (or, for row -1, of the list): what it says of
  // itself.
  pageMarkRow__deps: ['$TarvonaPage'],
  pageMarkRow: (row, name, nameLength, value, valueLength) => {
    const page = TarvonaPage;
    const element = row === -1 ? page.list : page.rowsOf()[row];
    element.setAttribute(page.text(name, nameLength), page.text(value, valueLength));
  },

  // Reads a number of the work list's row (or, for row -1, of the list) in CSS pixels: a
  // property of its layout, by name.
  pageListLayout__deps: ['$TarvonaPage'],
  pageListLayout: (row, property, length) => {
    const page = TarvonaPage;
    return (row === -1 ? page.list : page.rowsOf()[row])[page.text(property, length)];
  },

  // Scrolls the work list to the place, in CSS pixels from its top.
  pageScrollList__deps: ['$TarvonaPage'],
  pageScrollList: (top) => {
    TarvonaPage.list.scrollTop = top;
  },

  // Sets the height of the work list's grid row in the control (the form), in CSS pixels, or
  // gives it back to the style sheet (a negative height).
  pageSetListTrack__deps: ['$TarvonaPage'],
  pageSetListTrack: (control, height) => {
    const style = TarvonaPage.controls[control].style;
    if (height < 0) {
      style.removeProperty('--list');
    } else {
      style.setProperty('--list', `${height}px`);
    }
  },

  // Shows the text over the control (a heading), for the eye alone, in place of what was shown
  // there; an empty text takes it away. The style sheet hides it after a while.
  pageShowOver__deps: ['$TarvonaPage'],
  pageShowOver: (control, text, length) => {
    const page = TarvonaPage;
    if (page.shownOver) {
      page.shownOver.remove();
      page.shownOver = null;
    }
    if (length > 0) {
      const shown = document.createElement('span');
      shown.className = 'over';
      shown.setAttribute('aria-hidden', 'true');
      shown.textContent = page.text(text, length);
      page.controls[control].appendChild(shown);
      page.shownOver = shown;
    }
  },

  // Shows the text inside the empty work list's box, as what the list tells on being entered;
  // an empty text takes it away.
  pageShowInList__deps: ['$TarvonaPage'],
  pageShowInList: (text, length) => {
    const list = TarvonaPage.list;
    const shown = document.getElementById('List1_0_words');
    if (shown !== null) {
      shown.remove();
      list.removeAttribute('aria-describedby');
    }
    if (length > 0) {
      const words = document.createElement('div');
      words.id = 'List1_0_words';
      words.setAttribute('aria-hidden', 'true');
      words.textContent = TarvonaPage.text(text, length);
      list.appendChild(words);
      list.setAttribute('aria-describedby', words.id);
    }
  },

  // Writes the message to the console as an error, and shows it to the pupil if asked.
  pageReport__deps: ['$TarvonaPage'],
  pageReport: (message, length, shown, shownLength) => {
    console.error(TarvonaPage.text(message, length));
    if (shownLength > 0) {
      alert(TarvonaPage.text(shown, shownLength));
    }
  },
});
