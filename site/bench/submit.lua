-- Posts the codes of the file given after "--" in turn, each thread its own
-- share, and counts the answers that were not 201 Created.
local threads = {}
local next_id = 0

function setup(thread)
    thread:set("id", next_id)
    next_id = next_id + 1
    table.insert(threads, thread)
end

function init(args)
    codes = {}
    for line in io.lines(args[1]) do
        codes[#codes + 1] = line
    end
    step = tonumber(args[2])
    index = id
    not_created = 0
end

function request()
    local code = codes[index % #codes + 1]
    index = index + step
    return wrk.format("POST", "/api/codes", {["Content-Type"] = "application/json"}, '{"code":"' .. code .. '"}')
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
