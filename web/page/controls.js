// The common controls the dialogs hold, drawn as the page's own elements:
// report-style list views, rich-text logs, progress bars, list boxes.
'use strict';

const zarvokControls = (function () {
    // Runs `step`, which measures the page, before the next frame, when a batch of changes is in.
    const afterLayout = (step) => requestAnimationFrame(step);

    // A report list view in `element` with `columns` [{title, width, right}];
    // rows are found by key. `onSelect(key)` hears a click, `onActivate(key)`
    // a double click.
    class ListView {
        constructor(element, columns, onSelect, onActivate) {
            this.element = element;
            this.columns = columns;
            this.onSelect = onSelect;
            this.onActivate = onActivate;
            this.rows = new Map();
            this.selected = null;
            const table = document.createElement('table');
            const head = document.createElement('thead');
            const headRow = document.createElement('tr');
            for (const column of columns) {
                const th = document.createElement('th');
                th.textContent = column.title;
                th.style.width = column.width + 'px';
                th.style.minWidth = column.width + 'px';
                th.style.maxWidth = column.width + 'px';
                if (column.right)
                    th.className = 'right';
                headRow.append(th);
            }
            head.append(headRow);
            this.body = document.createElement('tbody');
            table.append(head, this.body);
            element.append(table);
            this.enabled = true;
            this.body.addEventListener('click', (event) => {
                const row = event.target.closest('tr');
                if (row && this.enabled && this.onSelect)
                    this.onSelect(row.dataset.key);
            });
            this.body.addEventListener('dblclick', (event) => {
                const row = event.target.closest('tr');
                if (row && this.enabled && this.onActivate)
                    this.onActivate(row.dataset.key);
            });
            element.addEventListener('keydown', (event) => {
                if (!this.enabled || (event.key !== 'ArrowDown' && event.key !== 'ArrowUp'))
                    return;
                const keys = Array.from(this.body.children).map((tr) => tr.dataset.key);
                if (!keys.length)
                    return;
                const at = keys.indexOf(String(this.selected));
                const next = event.key === 'ArrowDown' ? Math.min(at + 1, keys.length - 1) : Math.max(at - 1, 0);
                event.preventDefault();
                if (this.onSelect)
                    this.onSelect(keys[at < 0 ? 0 : next]);
            });
        }

        // Appends a row, or inserts it before the row of key `before`.
        add(key, cells, before) {
            const tr = document.createElement('tr');
            tr.dataset.key = key;
            cells.forEach((cell, i) => {
                const td = document.createElement('td');
                td.textContent = cell;
                if (this.columns[i].right)
                    td.className = 'right';
                tr.append(td);
            });
            const next = before !== undefined ? this.rows.get(String(before)) : null;
            this.body.insertBefore(tr, next || null);
            this.rows.set(String(key), tr);
            return tr;
        }

        update(key, cells) {
            const tr = this.rows.get(String(key));
            if (tr)
                cells.forEach((cell, i) => { if (cell !== undefined) tr.children[i].textContent = cell; });
        }

        remove(key) {
            const tr = this.rows.get(String(key));
            if (tr)
                tr.remove();
            this.rows.delete(String(key));
            if (String(this.selected) === String(key))
                this.selected = null;
        }

        clear() {
            this.body.textContent = '';
            this.rows.clear();
            this.selected = null;
        }

        // Highlights the row of `key` alone; null clears the selection.
        select(key) {
            for (const tr of this.rows.values())
                tr.classList.remove('selected');
            this.selected = key === null || key === undefined ? null : String(key);
            const tr = this.selected !== null ? this.rows.get(this.selected) : null;
            if (tr) {
                tr.classList.add('selected');
                afterLayout(() => tr.scrollIntoView({ block: 'nearest' }));
            } else {
                this.selected = null;
            }
        }

        enable(on) {
            this.enabled = on;
            this.element.classList.toggle('disabled', !on);
        }
    }

    // A read-only rich-text log: lines in colour and weight, documents as HTML.
    class Log {
        constructor(element) {
            this.element = element;
        }

        clear() {
            this.element.textContent = '';
        }

        append(colour, bold, text) {
            const line = document.createElement('div');
            line.className = 'line';
            line.textContent = zarvokBytes.toText(text).replace(/\r\n/g, '\n');
            if (colour !== 'auto')
                line.style.color = 'rgb(' + colour + ')';
            if (bold)
                line.classList.add('bold');
            this.element.append(line);
            this.scrollToEnd();
        }

        document(id) {
            showDocument(this.element, id);
            this.scrollToEnd();
        }

        // Once the day's lines are in: measuring the log after each would lay the page out again each time.
        scrollToEnd() {
            if (this.scrolling)
                return;
            this.scrolling = true;
            afterLayout(() => {
                this.scrolling = false;
                this.element.scrollTop = this.element.scrollHeight;
            });
        }
    }

    // Appends rich-text document `id` (zarvok-rtf-html's HTML, made at build
    // time from the program's own documents) to `element`, in its colours.
    function showDocument(element, id) {
        const part = document.createElement('div');
        part.className = 'document';
        part.innerHTML = zarvokDocuments[id] || '';
        const colours = zarvokDocumentColours[id] || [];
        colours.forEach((colour, i) => {
            if (colour)
                part.querySelectorAll('.c' + i).forEach((span) => { span.style.color = colour; });
        });
        element.append(part);
    }

    // A progress bar: `health` 0-100 in the band's colour "R,G,B".
    function showBar(element, health, colour) {
        const bar = element.firstChild;
        bar.style.width = Math.max(0, Math.min(100, health)) + '%';
        bar.style.backgroundColor = 'rgb(' + colour + ')';
    }

    return { ListView: ListView, Log: Log, showBar: showBar, showDocument: showDocument };
})();
