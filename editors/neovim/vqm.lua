-- The set-up of "vqm lsp" for Neovim (0.7 and later): the language server attaches to definition
-- files only, those named as a render mode reads them (VisQualityPresetDefinition.xml,
-- VisQualityGIPresetDefinition.xml) and any XML file whose document element is one of the
-- format's, never to other XML files. Load it from init.lua:
--
--   require('vqm').setup({ init_options = { mode = 'static', gpuVendorId = 0x10DE } })
--
-- (with this file in a folder of 'runtimepath' under lua/, or by dofile of its path). Options:
-- cmd (default { 'vqm', 'lsp' }) and init_options (the situation: the keys of "vqm edit"'s
-- choices).
local M = {}

M.names = { 'VisQualityPresetDefinition.xml', 'VisQualityGIPresetDefinition.xml' }
M.roots = { 'VisQualityPresetDefinition', 'VisQualityGIPresetDefinition', 'QualityDefinitions' }

-- Whether the buffer holds a definition file: by its name, or by the name of its first element
-- (looked for in its first 50 lines, after the declaration and comments).
function M.is_definition(buffer)
  local name = vim.fn.fnamemodify(vim.api.nvim_buf_get_name(buffer), ':t')
  if vim.tbl_contains(M.names, name) then return true end
  local head = table.concat(vim.api.nvim_buf_get_lines(buffer, 0, 50, false), '\n')
  head = head:gsub('<%?.-%?>', ''):gsub('<!%-%-.-%-%->', ''):gsub('<!DOCTYPE.->', '')
  local root = head:match('<([%w_:%.%-]+)')
  return root ~= nil and vim.tbl_contains(M.roots, root:gsub('^.*:', ''))
end

-- Starts the server for the buffer, or attaches the one running (vim.lsp.start does both from
-- Neovim 0.8 on).
local function start(config, buffer)
  if vim.lsp.start then return vim.lsp.start(config, { bufnr = buffer }) end
  if not (M.client and vim.lsp.get_client_by_id(M.client)) then
    M.client = vim.lsp.start_client(config)
  end
  if M.client then vim.lsp.buf_attach_client(buffer, M.client) end
  return M.client
end

function M.setup(options)
  options = options or {}
  vim.api.nvim_create_autocmd('FileType', {
    pattern = 'xml',
    group = vim.api.nvim_create_augroup('vqm', { clear = true }),
    callback = function(event)
      if not M.is_definition(event.buf) then return end
      start({
        name = 'vqm',
        cmd = options.cmd or { 'vqm', 'lsp' },
        init_options = options.init_options,
        root_dir = vim.fn.fnamemodify(vim.api.nvim_buf_get_name(event.buf), ':p:h'),
      }, event.buf)
    end,
  })
end

return M
