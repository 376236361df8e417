;;; vqm.el --- vqm lsp for the definition files of VisQualityManagement, through eglot  -*- lexical-binding: t -*-

;;; Commentary:

;; Definition files open in `vqm-definition-mode' (nxml-mode), and eglot serves that mode, no
;; other, with "vqm lsp": the files named as a render mode reads them
;; (VisQualityPresetDefinition.xml, VisQualityGIPresetDefinition.xml) and any XML file whose
;; document element is one of the format's. Other XML files stay in nxml-mode without a server.
;; Emacs 28 with the eglot package (Debian: elpa-eglot), or Emacs 29 and later. In init.el:
;;
;;   (load "PATH/editors/emacs/vqm.el")
;;   (setq vqm-lsp-initialization-options '(:mode "static" :gpuVendorId 4318))
;;
;; The options are the situation, in the keys of vqm lsp's configuration; nil leaves it to the
;; command line. `vqm-lsp-command' is the program and its arguments.

;;; Code:

(require 'nxml-mode)
(require 'eglot)

(defvar vqm-lsp-command '("vqm" "lsp")
  "The program of the language server and its arguments.")

(defvar vqm-lsp-initialization-options nil
  "The situation that the server reads the files in: a plist such as (:mode \"gi\").")

(define-derived-mode vqm-definition-mode nxml-mode "VQM"
  "Major mode for the definition files of VisQualityManagement.
It is nxml-mode, with vqm lsp through eglot.")

(defconst vqm--document-element
  (concat "<\\(?:[[:alnum:]_.-]+:\\)?"
          (regexp-opt '("VisQualityPresetDefinition" "VisQualityGIPresetDefinition"
                        "QualityDefinitions"))
          "[[:space:]/>]")
  "The start tag of a document element of the format, with or without a prefix.")

(defun vqm-definition-file-p ()
  "Whether the buffer's document element is one of the format's.
It is looked for in the first 64 KiB, after the declaration,
comments and document type."
  (save-excursion
    (save-restriction
      (widen)
      (goto-char (point-min))
      (let ((limit (min (point-max) (+ (point-min) 65536))))
        (while (and (progn (skip-chars-forward " \t\r\n\ufeff" limit) t)
                    (cond ((looking-at "<\\?") (search-forward "?>" limit t))
                          ((looking-at "<!--") (search-forward "-->" limit t))
                          ((looking-at "<!DOCTYPE") (search-forward ">" limit t)))))
        (looking-at vqm--document-element)))))

(defun vqm--contact (&optional _interactive)
  "How eglot starts the server.
That is `vqm-lsp-command' with `vqm-lsp-initialization-options'."
  (if vqm-lsp-initialization-options
      (append vqm-lsp-command (list :initializationOptions vqm-lsp-initialization-options))
    vqm-lsp-command))

(add-to-list 'auto-mode-alist
             '("/VisQuality\\(?:GI\\)?PresetDefinition\\.xml\\'" . vqm-definition-mode))
(add-to-list 'magic-mode-alist '(vqm-definition-file-p . vqm-definition-mode))
(add-to-list 'eglot-server-programs '(vqm-definition-mode . vqm--contact))
(add-hook 'vqm-definition-mode-hook #'eglot-ensure)

(provide 'vqm)
;;; vqm.el ends here
