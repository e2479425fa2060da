# fish completion for revav

set -l commands status size map settings scan clean keep apps footprint uninstall putback
set -l categories caches leftovers largeFiles developer duplicates downloads system
set -l keys largeFileMinMB downloadsMinAgeDays projectFolders duplicateFolders duplicateReferenceFolders excludedFolders

complete -c revav -f
complete -c revav -s h -l help -d 'Print the commands'
complete -c revav -n "not __fish_seen_subcommand_from $commands" -l version -d 'Print the version'
complete -c revav -l json -d 'Print one JSON object'

complete -c revav -n "not __fish_seen_subcommand_from $commands" -a status -d 'The disk, the Trash and Full Disk Access'
complete -c revav -n "not __fish_seen_subcommand_from $commands" -a size -d 'Allocated bytes of files and folders'
complete -c revav -n "not __fish_seen_subcommand_from $commands" -a map -d 'Where the space goes below a folder'
complete -c revav -n "not __fish_seen_subcommand_from $commands" -a settings -d 'The scan settings in effect'
complete -c revav -n "not __fish_seen_subcommand_from $commands" -a scan -d 'Scan one category'
complete -c revav -n "not __fish_seen_subcommand_from $commands" -a clean -d 'Move the suggested items of a category to the Trash'
complete -c revav -n "not __fish_seen_subcommand_from $commands" -a keep -d 'Keep items out of every scan'
complete -c revav -n "not __fish_seen_subcommand_from $commands" -a apps -d 'The installed apps with their sizes'
complete -c revav -n "not __fish_seen_subcommand_from $commands" -a footprint -d 'The app and the files it keeps'
complete -c revav -n "not __fish_seen_subcommand_from $commands" -a uninstall -d 'Quit the app and move it with its files to the Trash'
complete -c revav -n "not __fish_seen_subcommand_from $commands" -a putback -d 'Put back the newest clean or uninstall'

complete -c revav -n "__fish_seen_subcommand_from size keep map" -F
complete -c revav -n "__fish_seen_subcommand_from map" -l depth -x -d 'Levels shown below PATH'
complete -c revav -n "__fish_seen_subcommand_from keep" -l remove -d 'Forget the kept items given'
complete -c revav -n "__fish_seen_subcommand_from scan clean; and not __fish_seen_subcommand_from $categories" -a "$categories"
complete -c revav -n "__fish_seen_subcommand_from scan" -l filter -r -d 'Only items containing TEXT'
complete -c revav -n "__fish_seen_subcommand_from clean" -l all -d 'Every item, not only the suggested'
complete -c revav -n "__fish_seen_subcommand_from clean" -l quit -d 'Quit the apps using the items first'
complete -c revav -n "__fish_seen_subcommand_from clean uninstall" -l yes -d 'Move them'
complete -c revav -n "__fish_seen_subcommand_from settings; and not __fish_seen_subcommand_from set unset" -a 'set unset'
complete -c revav -n "__fish_seen_subcommand_from set unset; and not __fish_seen_subcommand_from $keys" -a "$keys"
complete -c revav -n "__fish_seen_subcommand_from projectFolders duplicateFolders duplicateReferenceFolders excludedFolders" -a '(__fish_complete_directories)'
complete -c revav -n "__fish_seen_subcommand_from footprint uninstall" -F
complete -c revav -n "__fish_seen_subcommand_from footprint" -l full-disk-access -x -a 'yes no' -d 'Look as if Full Disk Access were granted'
complete -c revav -n "__fish_seen_subcommand_from uninstall" -l also-remove -x -d 'Confirm the other packages the removal takes'
complete -c revav -n "__fish_seen_subcommand_from putback" -l yes -d 'Put it back'
complete -c revav -n "__fish_seen_subcommand_from putback" -l list -d 'The kept batches'
