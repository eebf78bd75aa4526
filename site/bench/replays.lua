-- Posts the bot's replays of the file given after "--" (one replay a line,
-- JSON-escaped, its name line left off) in turn, each with a name of its
-- own, so that every request is a new game the site plays again; counts the
-- answers that were not 201 Created.
local threads = {}
local next_id = 0

function setup(thread)
    thread:set("id", next_id)
    next_id = next_id + 1
    table.insert(threads, thread)
end

function init(args)
    replays = {}
    for line in io.lines(args[1]) do
        replays[#replays + 1] = line
    end
    sent = 0
    not_created = 0
end

function request()
    sent = sent + 1
    local replay = replays[sent % #replays + 1]
    local body = '{"replay":"' .. replay .. "ok Bot " .. id .. "-" .. sent .. '\\n"}'
    return wrk.format("POST", "/api/replays", {["Content-Type"] = "application/json"}, body)
end

function response(status)
    if status ~= 201 then
        not_created = not_created + 1
    end
end

function done()
    local total = 0
    for _, thread in ipairs(threads) do
        total = total + thread:get("not_created")
    end
    io.write(string.format("answers other than 201: %d\n", total))
end
