// Windows laid out from the resource templates (zarvokDialogs, made from the
// .rc at build time): each control where its dialog units put it, at the
// default font's base units, the modal stack that dialogs open on, and the
// windows that float beside it (the documentation, as the program's own).
'use strict';

const zarvokWindows = (function () {
    // Dialog base units of 8-point MS Sans Serif at 96 dots an inch.
    const baseX = 6;
    const baseY = 13;
    const stage = () => document.getElementById('stage');
    const stack = [];
    const floating = [];
    // The z-index last given: the layer a window opens or is clicked in goes above the others.
    let highest = 0;

    function px(units, base, divisor) {
        return Math.round(units * base / divisor);
    }

    // The pixel rectangle of a rectangle in dialog units.
    function rectOf(x, y, width, height) {
        return { left: px(x, baseX, 4), top: px(y, baseY, 8), width: px(width, baseX, 4), height: px(height, baseY, 8) };
    }

    // A label with its & accelerator underlined; && is an ampersand.
    function setLabel(element, text) {
        element.textContent = '';
        let accelerator = null;
        for (let i = 0; i < text.length; ++i) {
            if (text[i] === '&' && text[i + 1] === '&') {
                element.append('&');
                ++i;
            } else if (text[i] === '&' && i + 1 < text.length) {
                const u = document.createElement('u');
                u.textContent = text[i + 1];
                element.append(u);
                accelerator = accelerator || text[i + 1].toLowerCase();
                ++i;
            } else {
                element.append(text[i]);
            }
        }
        element.dataset.accelerator = accelerator || '';
    }

    function has(control, flag) {
        return (control.style || []).indexOf(flag) >= 0;
    }

    function controlElement(control) {
        const cls = control.className.toLowerCase();
        const kind = control.kind;
        let element;
        if (kind === 'GROUPBOX') {
            element = document.createElement('fieldset');
            const legend = document.createElement('legend');
            if (control.text)
                setLabel(legend, control.text);
            else
                legend.className = 'empty';
            element.append(legend);
        } else if (kind === 'PUSHBUTTON' || kind === 'DEFPUSHBUTTON' || (cls === 'button' && kind === 'CONTROL')) {
            element = document.createElement('button');
            element.type = 'button';
            setLabel(element, control.text);
            if (kind === 'DEFPUSHBUTTON')
                element.classList.add('default');
        } else if (kind === 'AUTORADIOBUTTON' || kind === 'AUTOCHECKBOX') {
            element = document.createElement('label');
            const input = document.createElement('input');
            input.type = kind === 'AUTORADIOBUTTON' ? 'radio' : 'checkbox';
            const text = document.createElement('span');
            setLabel(text, control.text);
            element.append(input, text);
            element.dataset.accelerator = text.dataset.accelerator;
        } else if (kind === 'EDITTEXT') {
            element = document.createElement(has(control, 'ES_MULTILINE') ? 'textarea' : 'input');
            if (element.tagName === 'INPUT')
                element.type = 'text';
            element.readOnly = has(control, 'ES_READONLY');
            element.spellcheck = false;
            element.autocomplete = 'off';
            if (has(control, 'ES_NUMBER'))
                element.inputMode = 'numeric';
        } else if (kind === 'LISTBOX' || cls === 'richedit' || cls === 'syslistview32') {
            // A box the page fills itself, which takes the focus as its control does.
            element = document.createElement('div');
            element.className = kind === 'LISTBOX' ? 'listbox' : cls === 'richedit' ? 'richedit' : 'listview';
            element.tabIndex = 0;
        } else if (cls === 'msctls_progress32') {
            element = document.createElement('div');
            element.className = 'progress';
            element.append(document.createElement('div'));
        } else if (cls === 'msctls_trackbar32') {
            element = document.createElement('input');
            element.type = 'range';
        } else if (cls === 'moxhistoryview') {
            element = document.createElement('canvas');
            element.tabIndex = 0;
        } else if (cls === 'moxlink') {
            element = document.createElement('a');
            element.className = 'link';
        } else if (kind === 'ICON' || control.bitmap) {
            element = document.createElement('img');
            element.alt = '';
        } else {
            element = document.createElement('div');
            element.className = 'static';
            if (kind === 'RTEXT')
                element.classList.add('right');
            else if (kind === 'CTEXT')
                element.classList.add('centre');
            if (control.text)
                setLabel(element, control.text);
        }
        element.classList.add('control');
        if (has(control, 'WS_DISABLED'))
            element.disabled = true;
        if ((control.exStyle || []).indexOf('WS_EX_CLIENTEDGE') >= 0 || has(control, 'WS_BORDER'))
            element.classList.add('sunken');
        const rect = rectOf(control.x, control.y, control.width, control.height);
        element.style.left = rect.left + 'px';
        element.style.top = rect.top + 'px';
        element.style.width = rect.width + 'px';
        element.style.height = rect.height + 'px';
        element.dataset.id = control.id;
        return element;
    }

    // A window made from template `id`: {element, client, controls: id -> element, template}.
    function build(id, options) {
        const template = zarvokDialogs[id];
        const element = document.createElement('div');
        element.className = 'window';
        element.dataset.template = id;
        const caption = document.createElement('div');
        caption.className = 'caption';
        const title = document.createElement('span');
        title.textContent = template.caption || '';
        caption.append(title);
        const client = document.createElement('div');
        client.className = 'client';
        const size = rectOf(0, 0, template.width, template.height);
        client.style.width = size.width + 'px';
        client.style.height = size.height + 'px';
        element.append(caption, client);
        const controls = new Map();
        const named = new Map();
        for (const control of template.controls) {
            const made = controlElement(control);
            client.append(made);
            if (control.id !== -1)
                controls.set(control.id, made);
            if (control.idName)
                named.set(control.idName, made);
            if (control.kind === 'ICON' && control.icon)
                made.src = zarvokAssets.url('icon' + control.icon + '.ico');
            if (control.bitmap)
                made.src = zarvokAssets.url('bitmap' + control.bitmap + '.bmp');
        }
        return { id: id, element: element, client: client, controls: controls, named: named, template: template,
                 title: title, onKey: null, modal: !(options && (options.main || options.modeless)),
                 modeless: !!(options && options.modeless),
                 // The control of resource name `name` (IDC_BUY, IDOK ...).
                 get: (name) => named.get(name),
                 // List view `name` with the columns the layout gives it.
                 list: (name, onSelect, onActivate) => new zarvokControls.ListView(
                     named.get(name), template.controls.find((c) => c.idName === name).columns, onSelect, onActivate) };
    }

    function setTitle(window, text) {
        window.title.textContent = text;
    }

    // Shows `window` over the others, centred on the main window, with the
    // focus. A modal window takes the keys until it closes; a modeless one
    // leaves the others as they were.
    function open(window) {
        if (window.modal || window.modeless) {
            const layer = document.createElement('div');
            layer.className = window.modal ? 'shade' : 'float';
            layer.append(window.element);
            stage().append(layer);
            window.layer = layer;
            if (window.modeless) {
                // Fixed where it opened centred, so that its corner follows the pointer when sized; a click on its
                // face keeps the keys in it.
                const at = [window.element.offsetLeft, window.element.offsetTop];
                layer.classList.add('placed');
                window.element.style.left = at[0] + 'px';
                window.element.style.top = at[1] + 'px';
                window.element.tabIndex = -1;
            }
            raise(window);
            window.element.addEventListener('pointerdown', () => raise(window), true);
            movable(window);
        } else {
            stage().append(window.element);
        }
        (window.modeless ? floating : stack).push(window);
        keepToTop();
        focusFirst(window);
        return window;
    }

    // Only the modal window on top (or the main window) and the floating ones take the focus and the pointer, as a
    // modal dialog leaves its owner and the windows it owns.
    function keepToTop() {
        stack.forEach((shown, i) => { (shown.layer || shown.element).inert = i !== stack.length - 1; });
    }

    function raise(window) {
        window.layer.style.zIndex = ++highest;
    }

    // A floating window shown already comes to the top with the focus.
    function activate(window) {
        raise(window);
        focusFirst(window);
    }

    // A window moves with its caption dragged; the pointer stays on the stage, so the caption stays in reach.
    function movable(window) {
        const caption = window.element.querySelector(':scope > .caption');
        if (!caption)
            return;
        caption.addEventListener('pointerdown', (down) => {
            if (down.button !== 0)
                return;
            const scale = stage().getBoundingClientRect().width / stage().offsetWidth || 1;
            const left = parseFloat(window.element.style.left) || 0;
            const top = parseFloat(window.element.style.top) || 0;
            const move = (e) => {
                const area = stage().getBoundingClientRect();
                const x = Math.min(Math.max(e.clientX, area.left), area.right);
                const y = Math.min(Math.max(e.clientY, area.top), area.bottom);
                window.element.style.left = left + (x - down.clientX) / scale + 'px';
                window.element.style.top = top + (y - down.clientY) / scale + 'px';
            };
            const end = () => {
                caption.removeEventListener('pointermove', move);
                caption.removeEventListener('pointerup', end);
                caption.removeEventListener('pointercancel', end);
            };
            // Held, the caption keeps the pointer; it still makes its window the active one, as a click on a title bar.
            focusFirst(window);
            caption.setPointerCapture(down.pointerId);
            caption.addEventListener('pointermove', move);
            caption.addEventListener('pointerup', end);
            caption.addEventListener('pointercancel', end);
            down.preventDefault();
        });
    }

    function close(window) {
        const shown = window.modeless ? floating : stack;
        const at = shown.indexOf(window);
        if (at >= 0)
            shown.splice(at, 1);
        if (window.layer)
            window.layer.remove();
        keepToTop();
        const top = stack[stack.length - 1];
        if (top)
            focusFirst(top);
    }

    function top() {
        return stack[stack.length - 1] || null;
    }

    // The window the keys go to: a floating window with the focus, else the one on top.
    function active() {
        return floating.find((shown) => shown.element.contains(document.activeElement)) || top();
    }

    // The window's own first focus (`firstFocus`), else its default button, else its first enabled control.
    function focusFirst(window) {
        if (window.element.contains(document.activeElement))
            return;
        const first = window.firstFocus ||
            window.client.querySelector('button.default:not(:disabled), input:not(:disabled), button:not(:disabled)');
        if (first)
            first.focus({ preventScroll: true });
    }

    function buttons(window) {
        return Array.from(window.client.querySelectorAll('button, label'));
    }

    // Enter presses the default push button, Escape Cancel (id 2), a letter
    // (with Alt, or alone outside a text box) the control it underlines.
    function onKey(event) {
        const window = active();
        if (!window || event.ctrlKey || event.metaKey)
            return;
        if (window.onKey && window.onKey(event))
            return event.preventDefault();
        const typing = event.target.tagName === 'TEXTAREA' ||
                       (event.target.tagName === 'INPUT' && event.target.type === 'text');
        const enabled = (element) => element && !element.disabled && !element.querySelector('input:disabled');
        if (event.key === 'Enter') {
            const focused = event.target.tagName === 'BUTTON' && window.element.contains(event.target) ? event.target : null;
            const press = focused || window.client.querySelector('button.default:not(:disabled)');
            if (press) {
                event.preventDefault();
                press.click();
            }
        } else if (event.key === 'Escape') {
            const cancel = window.controls.get(2);
            event.preventDefault();
            if (enabled(cancel))
                cancel.click();
            else if (window.onClose)
                window.onClose();
        } else if (event.key.length === 1 && (event.altKey || !typing)) {
            const letter = event.key.toLowerCase();
            const target = buttons(window).find((b) => b.dataset.accelerator === letter && enabled(b));
            if (target) {
                event.preventDefault();
                if (target.tagName === 'LABEL')
                    target.querySelector('input').click();
                else
                    target.click();
            }
        }
    }

    document.addEventListener('keydown', onKey);

    return { build: build, open: open, close: close, top: top, activate: activate, focusFirst: focusFirst, setTitle: setTitle,
             setLabel: setLabel, rectOf: rectOf };
})();
