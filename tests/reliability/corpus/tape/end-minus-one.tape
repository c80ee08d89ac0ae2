vantaflux-tape 2
end -1
