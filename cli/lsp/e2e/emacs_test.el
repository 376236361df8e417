;;; emacs_test.el --- run by emacs_test.sh in Emacs batch mode: drives eglot against "vqm lsp"
;;; as editors/emacs/vqm.el sets it up, and writes what it found to $VQM_RESULT, ending with
;;; status 0 when every check passed.
(require 'cl-lib)
(require 'eglot)

(defvar vqm-failures nil)
(defvar vqm-log nil)

(defun vqm-check (ok what)
  (push (concat (if ok "ok: " "FAILED: ") what) vqm-log)
  (unless ok (push what vqm-failures)))

(defun vqm-wait (predicate seconds)
  "Wait until PREDICATE holds, at most SECONDS; answer whether it held."
  (let ((deadline (+ (float-time) seconds)))
    (while (and (not (funcall predicate)) (< (float-time) deadline))
      (accept-process-output nil 0.1))
    (funcall predicate)))

(defun vqm-finish ()
  (with-temp-file (getenv "VQM_RESULT")
    (insert (mapconcat #'identity (reverse vqm-log) "\n") "\n"))
  (kill-emacs (if vqm-failures 1 0)))

(defun vqm-goto (text offset)
  "Put point OFFSET characters after the start of the first TEXT; answer whether found."
  (goto-char (point-min))
  (when (search-forward text nil t)
    (goto-char (+ (match-beginning 0) offset))
    t))

(condition-case err
    (let ((document (getenv "VQM_DOCUMENT"))
          (eglot-confirm-server-initiated-edits nil)
          (eglot-sync-connect 60)
          (eglot-connect-timeout 120)
          (original nil))
      ;; The set-up that the documentation gives, with the built vqm.
      (load (getenv "VQM_SETUP") nil t)
      (setq vqm-lsp-command (list (getenv "VQM") "lsp" "--gpu-name" "Test Device"
                                  "--gpu-vendor-id" "0"))

      ;; Eglot connects after the command that opened a file, which batch mode never ends: run
      ;; what it would run then.
      (find-file document)
      (vqm-check (eq major-mode 'vqm-definition-mode)
                 "the definition file is in vqm-definition-mode")
      (setq original (buffer-string))
      (run-hooks 'post-command-hook)
      (vqm-check (vqm-wait (lambda () (and (eglot-current-server) (eglot-managed-p))) 120)
                 "the set-up started vqm lsp for the definition file")

      ;; Another XML file of the same folder gets no server, also while one runs.
      (with-current-buffer (find-file-noselect (getenv "VQM_OTHER"))
        (run-hooks 'post-command-hook)
        (vqm-check (eq major-mode 'nxml-mode) "pom.xml is in nxml-mode")
        (vqm-check (not (vqm-wait #'eglot-managed-p 2)) "no language server for pom.xml"))

      ;; Misspell the first HideParam element; the server reports it.
      (vqm-check (vqm-goto "<HideParam " 1) "the example has a HideParam element to misspell")
      (delete-char (length "HideParam"))
      (insert "HideParm")
      ;; Eglot sends changes on an idle timer too: send them now.
      (eglot--signal-textDocument/didChange)
      (let ((line (line-number-at-pos)))
        (vqm-check
         (vqm-wait (lambda ()
                     ;; Flymake asks on an idle timer, which batch mode never reaches.
                     (flymake-start)
                     (cl-some (lambda (d)
                                (and (string-match-p "HideParm" (flymake-diagnostic-text d))
                                     (= (line-number-at-pos (flymake-diagnostic-beg d)) line)))
                              (flymake-diagnostics)))
                   120)
         (format "a diagnostic on line %d names \"HideParm\"" line)))

      ;; Its preferred quick fix puts the element's name back.
      (vqm-goto "<HideParm " 2)
      (let* ((actions (eglot-code-actions (point) (point) "quickfix"))
             (preferred (cl-find-if (lambda (a) (plist-get a :isPreferred)) actions)))
        (vqm-check preferred "the server offers a preferred quick fix")
        (when preferred (eglot--apply-workspace-edit (plist-get preferred :edit)))
        (vqm-check (string= (buffer-string) original)
                   "the quick fix gave back the example's text"))

      ;; Rename a parameter: every place that names it changes, nothing else does.
      (vqm-check (vqm-goto "Name=\"AAFactor\"" 7) "the example declares AAFactor")
      (eglot-rename "Smoothing")
      ;; The comment that mentions it stays as it is.
      (vqm-check (string= (buffer-string)
                          (replace-regexp-in-string
                           "(Smoothing)" "(AAFactor)"
                           (replace-regexp-in-string "AAFactor" "Smoothing" original t t) t t))
                 "the rename changed every AAFactor outside comments and nothing else")
      (eglot-shutdown (eglot-current-server)))
  (error (vqm-check nil (format "no Lisp error: %S" err))))
(vqm-finish)
