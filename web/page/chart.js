// The history charts on canvases: the engine keeps their data and works out
// the picture (web/PageChart.h); this draws it as the Win32 control paints it,
// and offers its menu on a right click or a long press.
'use strict';

const zarvokChart = (function () {
    const reach = 4;

    function line(g, x0, y0, x1, y1) {
        g.beginPath();
        g.moveTo(x0 + 0.5, y0 + 0.5);
        g.lineTo(x1 + 0.5, y1 + 0.5);
        g.stroke();
    }

    // Paints `shown` (the engine's chart JSON) on `canvas`.
    function draw(canvas, shown) {
        const g = canvas.getContext('2d');
        const width = canvas.width;
        g.fillStyle = '#000';
        g.fillRect(0, 0, width, canvas.height);
        const picture = shown.picture;
        if (!picture)
            return;
        g.lineWidth = 1;
        if (picture.lowRow !== null && picture.highRow !== null) {
            g.strokeStyle = 'rgb(128,128,128)';
            line(g, 0, picture.lowRow, width, picture.lowRow);
            line(g, 0, picture.highRow, width, picture.highRow);
        }
        if (picture.averageRow !== null) {
            g.strokeStyle = 'rgb(128,128,128)';
            g.setLineDash([1, 1]);
            line(g, 0, picture.averageRow, width, picture.averageRow);
            g.setLineDash([]);
        }
        g.strokeStyle = 'rgb(255,204,0)';
        if (picture.cross) {
            const [x, y] = picture.cross;
            line(g, x - reach, y, x + reach, y);
            line(g, x, y - reach, x, y + reach);
        }
        if (picture.line.length) {
            g.beginPath();
            picture.line.forEach(([x, y], i) => (i ? g.lineTo(x + 0.5, y + 0.5) : g.moveTo(x + 0.5, y + 0.5)));
            g.stroke();
        }
        const circles = (points, colour) => {
            g.strokeStyle = colour;
            for (const [x, y] of points) {
                g.beginPath();
                g.arc(x, y, reach - 0.5, 0, 2 * Math.PI);
                g.stroke();
            }
        };
        circles(picture.gains, 'rgb(0,255,0)');
        circles(picture.losses, 'rgb(255,0,0)');
        if (picture.caption !== null) {
            g.fillStyle = 'rgb(0,255,0)';
            g.font = '11px "MS Sans Serif", Tahoma, Arial, "DejaVu Sans Condensed", sans-serif';
            g.textBaseline = 'bottom';
            g.fillText(zarvokBytes.toText(picture.caption), 0, canvas.height);
        }
    }

    // The chart's popup menu at the page point (x, y); `choose(id)` hears the item picked.
    function showMenu(items, x, y, choose) {
        const old = document.getElementById('chart-menu');
        if (old)
            old.remove();
        const menu = document.createElement('div');
        menu.id = 'chart-menu';
        menu.className = 'menu';
        for (const item of items) {
            const entry = document.createElement('div');
            if (item.id === 0) {
                entry.className = 'separator';
            } else {
                entry.className = 'item';
                entry.textContent = zarvokBytes.toText(item.text);
                entry.addEventListener('click', () => { menu.remove(); choose(item.id); });
            }
            menu.append(entry);
        }
        document.body.append(menu);
        menu.style.left = Math.min(x, window.innerWidth - menu.offsetWidth - 2) + 'px';
        menu.style.top = Math.min(y, window.innerHeight - menu.offsetHeight - 2) + 'px';
        const away = (event) => {
            if (!menu.contains(event.target)) {
                menu.remove();
                document.removeEventListener('pointerdown', away, true);
            }
        };
        document.addEventListener('pointerdown', away, true);
    }

    // Sets `canvas` up for a chart: the canvas's pixels are its layout box,
    // `onMenu(x, y)` hears a right click or a long press, `onClick` a click.
    function attach(canvas, onClick, onMenu) {
        canvas.width = parseInt(canvas.style.width, 10) - 4;
        canvas.height = parseInt(canvas.style.height, 10) - 4;
        let pressed = null;
        // A release is a click only when the press began here: a drag that ends over the chart is none.
        let down = false;
        canvas.addEventListener('contextmenu', (event) => {
            event.preventDefault();
            onMenu(event.clientX, event.clientY);
        });
        canvas.addEventListener('pointerdown', (event) => {
            down = true;
            if (event.pointerType === 'touch')
                pressed = setTimeout(() => { pressed = 'menu'; onMenu(event.clientX, event.clientY); }, 600);
        });
        canvas.addEventListener('pointerup', (event) => {
            if (pressed !== null && pressed !== 'menu')
                clearTimeout(pressed);
            const wasMenu = pressed === 'menu';
            const click = down && event.button === 0 && !wasMenu;
            pressed = null;
            down = false;
            if (click)
                onClick();
        });
        canvas.addEventListener('pointerleave', () => { down = false; });
    }

    return { draw: draw, showMenu: showMenu, attach: attach };
})();
