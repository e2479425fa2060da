# bash completion for revav

_revav()
{
    local cur prev words cword
    _init_completion || return

    local commands="status size map settings scan clean keep apps footprint uninstall putback"
    local categories="caches leftovers largeFiles developer duplicates downloads system"
    local keys="largeFileMinMB downloadsMinAgeDays projectFolders duplicateFolders duplicateReferenceFolders excludedFolders"

    # The command is the first word that is not an option.
    local i command="" sub="" after_dash=0
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            --) after_dash=1 ;;
            --filter | --full-disk-access | --also-remove | --depth) ((i++)) ;;
            -*) ;;
            *)
                if [[ -z $command ]]; then
                    command=${words[i]}
                elif [[ -z $sub ]]; then
                    sub=${words[i]}
                fi
                ;;
        esac
    done

    case $prev in
        --filter | --also-remove | --depth) return ;;
        --full-disk-access)
            COMPREPLY=($(compgen -W "yes no" -- "$cur"))
            return
            ;;
    esac

    if [[ -z $command ]]; then
        COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
        return
    fi

    if [[ $cur == -* && $after_dash == 0 ]]; then
        local options="--json"
        case $command in
            scan) options+=" --filter" ;;
            clean) options+=" --all --quit --yes" ;;
            footprint) options+=" --full-disk-access" ;;
            uninstall) options+=" --yes --also-remove" ;;
            putback) options+=" --yes --list" ;;
            keep) options+=" --remove" ;;
            map) options+=" --depth" ;;
        esac
        COMPREPLY=($(compgen -W "$options --" -- "$cur"))
        return
    fi

    case $command in
        size | keep) _filedir ;;
        map) [[ -z $sub ]] && _filedir ;;
        scan | clean)
            [[ -z $sub ]] && COMPREPLY=($(compgen -W "$categories" -- "$cur"))
            ;;
        settings)
            if [[ -z $sub ]]; then
                COMPREPLY=($(compgen -W "set unset" -- "$cur"))
            else
                local key="" j
                for ((j = 1; j < cword; j++)); do
                    [[ ${words[j]} == set || ${words[j]} == unset ]] && key=${words[j + 1]} && break
                done
                if [[ $prev == set || $prev == unset ]]; then
                    COMPREPLY=($(compgen -W "$keys" -- "$cur"))
                elif [[ $sub == set && $key == *Folders ]]; then
                    _filedir -d
                fi
            fi
            ;;
        footprint | uninstall)
            [[ -z $sub ]] && _filedir
            ;;
    esac
} && complete -F _revav revav
