vantaflux-tape 1
end -1
