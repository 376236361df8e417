-- Run by neovim_test.sh inside headless Neovim: drives its LSP client against "vqm lsp" and
-- writes what it found to $VQM_RESULT, ending with status 0 when every check passed.
local failures = {}
local log = {}
local function check(ok, what)
  table.insert(log, (ok and 'ok: ' or 'FAILED: ') .. what)
  if not ok then table.insert(failures, what) end
end
local function finish()
  local file = io.open(os.getenv('VQM_RESULT'), 'w')
  file:write(table.concat(log, '\n') .. '\n')
  file:close()
  vim.cmd(#failures == 0 and 'qall!' or 'cquit 1')
end

local ok, err = pcall(function()
  -- The set-up that the documentation gives, with the built vqm.
  local vqm = dofile(os.getenv('VQM_SETUP'))
  vqm.setup({ cmd = { os.getenv('VQM'), 'lsp', '--gpu-name', 'Test Device', '--gpu-vendor-id', '0' } })
  local function clients(buffer)
    return vim.tbl_values(vim.lsp.buf_get_clients(buffer))
  end

  -- Another XML file gets no client.
  vim.cmd('edit ' .. vim.fn.fnameescape(os.getenv('VQM_OTHER')))
  local other = vim.api.nvim_get_current_buf()
  check(vim.bo[other].filetype == 'xml', 'pom.xml is an XML buffer')
  check(not vim.wait(2000, function() return #clients(other) > 0 end),
        'no language server attached to pom.xml')

  vim.cmd('edit ' .. vim.fn.fnameescape(os.getenv('VQM_DOCUMENT')))
  local buffer = vim.api.nvim_get_current_buf()
  check(vim.wait(60000, function()
    local c = clients(buffer)[1]
    return c ~= nil and c.initialized
  end), 'the set-up started vqm lsp for the definition file and it answered initialize')
  local client = (clients(buffer)[1] or {}).id
  check(#clients(other) == 0, 'pom.xml still has no client')

  -- Misspell the first HideParam element.
  local lines = vim.api.nvim_buf_get_lines(buffer, 0, -1, false)
  local misspelled
  for i, line in ipairs(lines) do
    if line:find('<HideParam ', 1, true) then
      misspelled = i - 1
      vim.api.nvim_buf_set_lines(buffer, misspelled, misspelled + 1, false,
                                 { (line:gsub('<HideParam ', '<HideParm ', 1)) })
      break
    end
  end
  check(misspelled ~= nil, 'the example has a HideParam element to misspell')
  check(vim.wait(60000, function() return #vim.diagnostic.get(buffer) > 0 end),
        'diagnostics arrived after the change')
  local found = false
  for _, d in ipairs(vim.diagnostic.get(buffer)) do
    if d.lnum == misspelled and d.message:find('HideParm', 1, true) and
        d.severity == vim.diagnostic.severity.ERROR then
      found = true
    end
  end
  check(found, 'an error on line ' .. tostring(misspelled) .. ' names "HideParm"')

  local function position_of(text, offset)
    for i, line in ipairs(vim.api.nvim_buf_get_lines(buffer, 0, -1, false)) do
      local column = line:find(text, 1, true)
      if column then return { line = i - 1, character = column - 1 + offset } end
    end
  end
  local uri = vim.uri_from_bufnr(buffer)
  local hover = vim.lsp.buf_request_sync(buffer, 'textDocument/hover',
    { textDocument = { uri = uri }, position = position_of('Name="AAFactor"', 8) }, 60000)
  local hovered = hover and hover[client] and hover[client].result
  check(hovered ~= nil and hovered.contents.value:find('Enum parameter of the group `AntiAliasing`', 1, true) ~= nil,
        'the hover on AAFactor gives its effective definition')

  local completion = vim.lsp.buf_request_sync(buffer, 'textDocument/completion',
    { textDocument = { uri = uri }, position = position_of('Type="Enum"', 7) }, 60000)
  local items = completion and completion[client] and completion[client].result
  local labels = {}
  for _, item in ipairs(items and (items.items or items) or {}) do labels[item.label] = true end
  check(labels['Enum'] and labels['IntSlider'] and labels['Percent'],
        'the completion in a Type offers the parameter types')

  vim.lsp.stop_client(client)
end)
check(ok, 'no Lua error' .. (ok and '' or (': ' .. tostring(err))))
finish()
