// The game's modal dialogs on the page. Each translates what the player does
// into the runner's commands (sim's command language, which is also the
// replay's) and shows what the engine's presenter tells its view; it holds
// no rules. Keyed by template name; `setup(window, send, engine)` wires the
// controls, `view(window, event)` applies one {"e":"view"} event.
'use strict';

const zarvokModals = (function () {
    const text = (bytes) => zarvokBytes.toText(bytes);
    const enable = (element, on) => {
        element.disabled = !on;
        const input = element.querySelector && element.querySelector('input');
        if (input)
            input.disabled = !on;
        element.classList.toggle('disabled', !on);
    };
    const setText = (element, bytes) => { element.textContent = text(bytes); };
    // What the player typed, as the game's bytes; null when a character has none.
    const typed = (input) => zarvokBytes.fromText(input.value.replace(/[\r\n]+/g, ' '));
    const click = (element, handler) => element.addEventListener('click', () => { if (!element.disabled) handler(); });

    const handlers = {
        IDD_PROMPT: {
            setup(w, send, engine) {
                const number = w.get('IDC_PROMPT_NUMBER');
                // OK follows the text as it is typed, by the presenter's own check.
                number.addEventListener('input', () => {
                    number.value = number.value.replace(/[^0-9]/g, '');
                    if (w.maximum !== undefined)
                        enable(w.get('IDOK'), engine.acceptableQuantity(number.value, w.maximum));
                });
                click(w.get('IDOK'), () => send('ok ' + number.value));
                click(w.get('IDCANCEL'), () => send('cancel'));
                w.onClose = () => send('cancel');
            },
            view(w, e) {
                if (e.op === 'caption') zarvokWindows.setTitle(w, text(e.text));
                else if (e.op === 'message') setText(w.get('IDC_PROMPT_MESSAGE'), e.text);
                else if (e.op === 'question') setText(w.get('IDC_PROMPT_QUESTION'), e.text);
                else if (e.op === 'number') { const n = w.get('IDC_PROMPT_NUMBER'); n.value = text(e.text); n.select(); }
                else if (e.op === 'enable-ok') enable(w.get('IDOK'), e.on);
                else if (e.op === 'maximum') w.maximum = e.maximum;
            },
        },
        IDD_FINANCES: {
            setup(w, send) {
                const choices = ['IDC_DEPOSIT_SOME', 'IDC_DEPOSIT_ALL', 'IDC_DEPOSIT_ALL_BUT', 'IDC_WITHDRAW_SOME',
                                 'IDC_WITHDRAW_ALL', 'IDC_WITHDRAW_ALL_BUT'];
                for (const name of choices) {
                    const radio = w.get(name).querySelector('input');
                    radio.name = 'choice';
                    radio.addEventListener('click', () => send('choose ' + w.get(name).dataset.id));
                }
                const amount = w.get('IDC_AMOUNT');
                amount.addEventListener('input', () => {
                    const bytes = typed(amount);
                    if (bytes !== null)
                        send('amount ' + bytes);
                });
                // A double click repays a shark owed, else borrows from him, as the program's list does.
                w.loans = w.list('IDC_LOAN_LIST', (key) => {
                    w.loans.select(key);
                    send('select ' + key);
                }, (key) => {
                    const owed = w.loans.rows.get(String(key))?.children[4].textContent !== '';
                    send(owed ? 'repay' : 'borrow');
                });
                click(w.get('IDC_DO_IT'), () => send('doit'));
                // In the Amount box Enter and Escape press Do it!, as the program's box takes them.
                w.onKey = (event) => {
                    if (event.target !== amount || (event.key !== 'Enter' && event.key !== 'Escape'))
                        return false;
                    w.get('IDC_DO_IT').click();
                    return true;
                };
                click(w.get('IDC_BORROW'), () => send('borrow'));
                click(w.get('IDC_REPAY'), () => send('repay'));
                click(w.get('IDCANCEL'), () => send('done'));
                w.onClose = () => send('done');
            },
            view(w, e) {
                const byId = (id) => w.controls.get(id);
                if (e.op === 'balances') { setText(w.get('IDC_FINANCES_CASH'), e.cash); setText(w.get('IDC_FINANCES_BANK'), e.bank); }
                else if (e.op === 'enable-choices') {
                    ['IDC_DEPOSIT_SOME', 'IDC_DEPOSIT_ALL', 'IDC_DEPOSIT_ALL_BUT'].forEach((n) => enable(w.get(n), e.deposits));
                    ['IDC_WITHDRAW_SOME', 'IDC_WITHDRAW_ALL', 'IDC_WITHDRAW_ALL_BUT'].forEach((n) => enable(w.get(n), e.withdrawals));
                }
                else if (e.op === 'enable-amount') enable(w.get('IDC_AMOUNT'), e.on);
                else if (e.op === 'enable-doit') enable(w.get('IDC_DO_IT'), e.on);
                else if (e.op === 'check') {
                    for (const label of w.client.querySelectorAll('input[type=radio]'))
                        label.checked = String(e.choice) === label.parentElement.dataset.id;
                }
                else if (e.op === 'focus') { const c = byId(e.choice); if (c) c.querySelector('input').focus(); }
                else if (e.op === 'amount') w.get('IDC_AMOUNT').value = text(e.text);
                else if (e.op === 'loan-add' || e.op === 'loan-update') {
                    const cells = [e.name, e.pays, e.rate, e.days, e.debt, e.daysLeft].map(text);
                    if (e.op === 'loan-add') w.loans.add(e.shark, cells); else w.loans.update(e.shark, cells);
                }
                else if (e.op === 'debt') setText(w.get('IDC_FINANCES_DEBT'), e.text);
                else if (e.op === 'enable-loans') { enable(w.get('IDC_BORROW'), e.borrow); enable(w.get('IDC_REPAY'), e.repay); }
                else if (e.op === 'notice') setText(w.get('IDC_PENALTY_NOTICE'), e.text);
            },
        },
        IDD_VISIT: {
            setup(w, send) {
                click(w.get('IDC_REPAY_LOAN'), () => send('repay'));
                click(w.get('IDC_DONT_PAY'), () => send('dontpay'));
                click(w.get('IDCANCEL'), () => send('close'));
                w.onClose = () => { if (!w.get('IDCANCEL').disabled) send('close'); };
            },
            view(w, e) {
                if (e.op === 'title') zarvokWindows.setTitle(w, text(e.text));
                else if (e.op === 'icon') w.get('IDC_VISIT_ICON').src = zarvokAssets.url('icon' + e.icon + '.ico');
                else if (e.op === 'story') setText(w.get('IDC_VISIT_STORY'), e.text);
                else if (e.op === 'enable') {
                    enable(w.get('IDC_REPAY_LOAN'), e.repay);
                    enable(w.get('IDC_DONT_PAY'), e.dontPay);
                    enable(w.get('IDCANCEL'), e.close);
                }
            },
        },
        IDD_FIGHT: {
            setup(w, send) {
                w.log = new zarvokControls.Log(w.get('IDC_FIGHT_LOG'));
                w.weapons = w.list('IDC_WEAPON_LIST', (key) => {
                    w.weapons.select(key);
                    send('select ' + key);
                }, () => send('fight'));
                // The list has the focus, so that a stray Enter neither surrenders nor runs.
                w.firstFocus = w.get('IDC_WEAPON_LIST');
                const buttons = { IDC_SURRENDER: 'surrender', IDC_RUN: 'run', IDC_BRIBE: 'bribe', IDC_FIGHT: 'fight', IDOK: 'close' };
                for (const [name, word] of Object.entries(buttons))
                    click(w.get(name), () => send(word));
                // Escape: the fight goes on.
                w.onClose = () => {};
            },
            view(w, e) {
                if (e.op === 'title') zarvokWindows.setTitle(w, text(e.text));
                else if (e.op === 'enemy') setText(w.get('IDC_ENEMY'), e.text);
                else if (e.op === 'left') w.get('IDC_LEFT').textContent = String(e.left);
                else if (e.op === 'health') zarvokControls.showBar(w.get('IDC_FIGHT_HEALTH'), e.health, e.colour);
                else if (e.op === 'buttons') {
                    enable(w.get('IDC_SURRENDER'), e.surrender);
                    enable(w.get('IDC_RUN'), e.run);
                    enable(w.get('IDC_BRIBE'), e.bribe);
                    enable(w.get('IDC_FIGHT'), e.fight);
                    enable(w.get('IDOK'), e.close);
                    w.get('IDOK').classList.toggle('default', e.close);
                    if (e.close) w.get('IDOK').focus();
                }
                else if (e.op === 'weapons-clear') w.weapons.clear();
                else if (e.op === 'weapon') w.weapons.add(e.row, [text(e.name), text(e.ammo)]);
                else if (e.op === 'ammo') w.weapons.update(e.row, [undefined, text(e.ammo)]);
            },
            log(w, e) { zarvokModals.applyLog(w.log, e); },
        },
        IDD_SHOP: {
            setup(w, send) {
                w.store = w.list('IDC_STORE_LIST', (key) => {
                    w.store.select(key);
                    send('select store ' + key);
                }, () => send('buy'));
                w.mine = w.list('IDC_MINE_LIST', (key) => {
                    w.mine.select(key);
                    send('select mine ' + key);
                }, () => send('sell'));
                click(w.get('IDC_SHOP_BUY'), () => send('buy'));
                click(w.get('IDC_SHOP_SELL'), () => send('sell'));
                click(w.get('IDCANCEL'), () => send('done'));
                w.onClose = () => send('done');
            },
            view(w, e) {
                if (e.op === 'store-add') w.store.add(e.key, [e.name, e.type, e.price].map(text));
                else if (e.op === 'mine-add') w.mine.add(e.key, [e.name, e.type, e.qty, e.sellFor].map(text));
                else if (e.op === 'mine-qty') w.mine.update(e.key, [undefined, undefined, text(e.qty)]);
                else if (e.op === 'mine-remove') w.mine.remove(e.key);
                else if (e.op === 'notice') setText(w.get('IDC_SHOP_NOTICE'), e.text);
                else if (e.op === 'cash') setText(w.get('IDC_SHOP_CASH'), e.text);
                else if (e.op === 'enable-buy') enable(w.get('IDC_SHOP_BUY'), e.on);
                else if (e.op === 'enable-sell') enable(w.get('IDC_SHOP_SELL'), e.on);
            },
        },
        IDD_HOSPITAL: {
            setup(w, send) {
                const slider = w.get('IDC_HOSPITAL_SLIDER');
                slider.addEventListener('input', () => send('slide ' + slider.value));
                click(w.get('IDOK'), () => send('ok'));
                click(w.get('IDCANCEL'), () => send('cancel'));
                w.onClose = () => send('cancel');
            },
            view(w, e) {
                const slider = w.get('IDC_HOSPITAL_SLIDER');
                if (e.op === 'range') { slider.min = e.low; slider.max = e.high; }
                else if (e.op === 'position') slider.value = e.at;
                else if (e.op === 'cash') setText(w.get('IDC_HOSPITAL_CASH'), e.text);
                else if (e.op === 'health') zarvokControls.showBar(w.get('IDC_HOSPITAL_HEALTH'), e.health, e.colour);
                else if (e.op === 'cost') setText(w.get('IDC_HOSPITAL_COST'), e.text);
                else if (e.op === 'enable-ok') enable(w.get('IDOK'), e.on);
            },
        },
        IDD_NAME: {
            setup(w, send, engine) {
                const name = w.get('IDC_NAME');
                name.maxLength = 100;
                name.addEventListener('input', () => {
                    const bytes = typed(name);
                    enable(w.get('IDOK'), bytes !== null && engine.acceptableName(bytes));
                });
                const accept = () => {
                    const bytes = typed(name);
                    if (bytes === null)
                        return zarvokGame.box('Your name can hold only the letters of Western European languages.');
                    send('ok ' + bytes);
                };
                click(w.get('IDOK'), accept);
                // There is no Cancel: Escape does nothing.
                w.onClose = () => {};
            },
            view(w, e) {
                if (e.op === 'name') { const n = w.get('IDC_NAME'); n.value = text(e.text); n.select(); }
                else if (e.op === 'enable-ok') enable(w.get('IDOK'), e.on);
            },
        },
        IDD_HIGHSCORES: {
            setup(w, send) {
                // Rows are keyed by the view's places, from 0; the runner counts places from 1.
                w.scores = w.list('IDC_SCORES_LIST', (key) => {
                    w.scores.select(key);
                    send('select ' + (Number(key) + 1));
                });
                click(w.get('IDC_CODE_TO_CLIPBOARD'), () => send('copy'));
                click(w.get('IDCANCEL'), () => send('close'));
                w.onClose = () => send('close');
                zarvokGame.offerSending(w);
            },
            view(w, e) {
                if (e.op === 'row') w.scores.add(e.place, [e.number, e.score, e.name, e.rank, e.days].map(text));
                else if (e.op === 'select') w.scores.select(e.place);
                else if (e.op === 'enable-code') enable(w.get('IDC_CODE_TO_CLIPBOARD'), e.on);
                else if (e.op === 'code') w.get('IDC_SCORES_CODE').value = text(e.text);
                else if (e.op === 'copy' && navigator.clipboard) navigator.clipboard.writeText(text(e.text)).catch(() => {});
            },
        },
    };

    // One {"e":"log"...} event into `log`.
    function applyLog(log, e) {
        if (e.e === 'log') log.append(e.colour, e.bold, e.text);
        else if (e.e === 'log-clear') log.clear();
        else if (e.e === 'log-rtf') log.document(e.document);
    }

    return { handlers: handlers, applyLog: applyLog, enable: enable, click: click };
})();
